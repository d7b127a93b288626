#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;

// "Recover Cards": the cards an earlier run left changed and unsaved, each
// with its title, its file and when it was last copied, each ticked. Recover
// opens the ticked cards, Discard deletes their copies (after asking), Later
// keeps every copy for the next start; cards not ticked are kept too.
class RecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Recover,
        Discard,
        Later,
    };

    static const QString kDiscardQuestion;
    static const QString kNeverSaved;

    explicit RecoveryDialog(QWidget* parent = nullptr);

    void AddCard(const QString& title, const QString& originalPath, const QDateTime& savedAt);

    Outcome Result() const { return m_outcome; }
    // The rows ticked, in the order added.
    QList<int> CheckedRows() const;

private:
    void finish(Outcome outcome);
    void updateButtons();

    QTreeWidget* m_list;
    QPushButton* m_recover;
    QPushButton* m_discard;
    Outcome m_outcome = Outcome::Later;
};
