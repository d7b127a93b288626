#include "app/CrashRecovery.h"

#include "app/Autosaver.h"
#include "app/DocumentManager.h"
#include "dialogs/RecoveryDialog.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "platform/LocalFiles.h"
#include "platform/UserOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A recovery record is a few lines; anything much longer is not one.
constexpr qint64 kLargestRecord = 1024 * 1024;

// The copies in a run's folder: the card files the program names card-N,
// each a regular file of this user's. A link there leads to a file that is
// not a copy (and that Discard must never delete); other names are not ours.
QFileInfoList copiesIn(const QString& folder)
{
    static const QRegularExpression kCopyName(QStringLiteral("^card-[0-9]+") +
                                              QRegularExpression::escape(CardFile::kCardExtension) +
                                              QLatin1Char('$'));
    QFileInfoList copies;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + CardFile::kCardExtension}, QDir::Files);
    for (const QFileInfo& file : files) {
        if (kCopyName.match(file.fileName()).hasMatch() && UserOnly::IsOwnFile(file.absoluteFilePath()))
            copies.append(file);
    }
    return copies;
}

} // namespace

CrashRecovery::CrashRecovery(const QString& root, const QString& ownRun)
{
    const QDir rootDir(root);
    const QStringList runs = rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& run : runs) {
        if (run == ownRun)
            continue;
        const QString folder = rootDir.filePath(run);
        // Runs are folders the program made: a link in their place leads to
        // a folder of the user's own, which is no run and is never emptied.
        if (!UserOnly::IsOwnFolder(folder))
            continue;
        auto lock = std::make_unique<QLockFile>(Autosaver::LockFileOf(root, run));
        // A run is over only when its program no longer runs, however long
        // it has been running.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        for (const QFileInfo& copy : copiesIn(folder)) {
            Card card;
            card.copy = copy.absoluteFilePath();
            // A pipe or a device in the record's place is not read: it would
            // wait for ever, or never end.
            std::optional<AutosaveRecord> record;
            if (const std::optional<QByteArray> json =
                    LocalFiles::ReadRegularFile(Autosaver::RecordOf(card.copy), kLargestRecord))
                record = AutosaveRecord::FromJson(*json);
            // A copy whose record went missing is still the user's work.
            card.record = record.value_or(AutosaveRecord());
            if (card.record.title.isEmpty())
                card.record.title = QFileInfo(card.record.originalPath).fileName();
            if (card.record.title.isEmpty())
                card.record.title = QStringLiteral("Untitled card");
            if (!card.record.savedAt.isValid())
                card.record.savedAt = copy.lastModified().toUTC();
            m_cards.append(card);
        }
        m_runs.push_back(Run{folder, std::move(lock)});
    }
    std::sort(m_cards.begin(), m_cards.end(),
              [](const Card& a, const Card& b) { return a.record.savedAt > b.record.savedAt; });
    m_done = QList<bool>(m_cards.size(), false);
}

CrashRecovery::~CrashRecovery()
{
    for (Run& run : m_runs) {
        // Records without their copy are of no use. Whatever else is in the
        // folder goes with it, links as links.
        if (copiesIn(run.folder).isEmpty())
            UserOnly::RemoveOwnFolder(run.folder);
        run.lock->unlock();
    }
}

void CrashRecovery::removeFiles(int index)
{
    m_done[index] = true;
    QFile::remove(m_cards[index].copy);
    QFile::remove(Autosaver::RecordOf(m_cards[index].copy));
}

bool CrashRecovery::Recover(int index, DocumentManager& documents, Autosaver& autosaver)
{
    if (index < 0 || index >= m_cards.size() || m_done[index])
        return false;
    const Card& card = m_cards[index];
    CQuindleDoc* doc = documents.OpenRecovered(card.copy, card.record);
    if (!doc)
        return false;
    m_done[index] = true;
    // The recovered card is changed: this run copies it at once, and only
    // once that copy is on disk does the old one go, so that the card is
    // never without one (while no copy can be written, the old one stays
    // for the next start).
    autosaver.SaveChanged();
    autosaver.RemoveOnceCopied(doc, {card.copy, Autosaver::RecordOf(card.copy)});
    return true;
}

void CrashRecovery::Discard(int index)
{
    if (index >= 0 && index < m_cards.size() && !m_done[index])
        removeFiles(index);
}

int CrashRecovery::Offer(DocumentManager& documents, Autosaver& autosaver, QWidget* parent,
                         const Chooser& chooser)
{
    CrashRecovery recovery(autosaver.Root(), autosaver.RunName());
    if (recovery.Cards().isEmpty())
        return 0;
    const Decision decision = chooser(recovery.Cards(), parent);
    int recovered = 0;
    for (int index : decision.chosen) {
        if (decision.choice == Choice::Recover)
            recovered += recovery.Recover(index, documents, autosaver) ? 1 : 0;
        else if (decision.choice == Choice::Discard)
            recovery.Discard(index);
    }
    // What was recovered goes from the old run once this run holds it.
    autosaver.WaitForWrites();
    return recovered;
}

CrashRecovery::Decision CrashRecovery::AskWithDialog(const QList<Card>& cards, QWidget* parent)
{
    RecoveryDialog dialog(parent);
    for (const Card& card : cards)
        dialog.AddCard(card.record.title, card.record.originalPath, card.record.savedAt);
    dialog.exec();
    Decision decision;
    switch (dialog.Result()) {
    case RecoveryDialog::Outcome::Recover:
        decision.choice = Choice::Recover;
        break;
    case RecoveryDialog::Outcome::Discard:
        decision.choice = Choice::Discard;
        break;
    case RecoveryDialog::Outcome::Later:
        decision.choice = Choice::Later;
        break;
    }
    decision.chosen = dialog.CheckedRows();
    return decision;
}
