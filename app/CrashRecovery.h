#pragma once

#include "app/AutosaveRecord.h"

#include <QList>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Autosaver;
class DocumentManager;
class QWidget;

// The recovery copies that earlier runs left because they did not end
// cleanly (a crash, a power cut, a kill). A run that still lives holds its
// lock and is left alone; the runs found are held locked while this run
// decides, so that two starts never offer the same copies.
class CrashRecovery
{
public:
    // One copy left behind.
    struct Card
    {
        QString copy; // the card file of the copy
        AutosaveRecord record;
    };

    enum class Choice
    {
        Recover, // open the chosen cards
        Discard, // delete the chosen cards' copies
        Later,   // keep every copy for the next start
    };
    struct Decision
    {
        Choice choice = Choice::Later;
        QList<int> chosen; // indexes into Cards()
    };
    // Shows the cards and returns what the user chose (RecoveryDialog).
    using Chooser = std::function<Decision(const QList<Card>& cards, QWidget* parent)>;

    // Looks for what runs other than `ownRun` left under `root`.
    CrashRecovery(const QString& root, const QString& ownRun);
    // Lets go of the runs: a run with nothing left goes, the others stay for
    // the next start.
    ~CrashRecovery();

    // Newest first.
    const QList<Card>& Cards() const { return m_cards; }

    // Opens the copy as its card; its files go once this run's own copy of
    // the card is on disk. False when the copy cannot be read (it stays).
    bool Recover(int index, DocumentManager& documents, Autosaver& autosaver);
    void Discard(int index);

    // Offers what earlier runs left, when they left anything, and does what
    // the user chose. Returns the number of cards recovered.
    static int Offer(DocumentManager& documents, Autosaver& autosaver, QWidget* parent,
                     const Chooser& chooser);
    // The chooser of the program: the recovery dialog.
    static Decision AskWithDialog(const QList<Card>& cards, QWidget* parent);

private:
    struct Run
    {
        QString folder;
        std::unique_ptr<QLockFile> lock;
    };
    void removeFiles(int index);

    std::vector<Run> m_runs;
    QList<Card> m_cards;
    QList<bool> m_done;
};
