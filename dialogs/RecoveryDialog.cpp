/*
 * Lists the recovery copies of unsaved cards and records what the user wants done with the ticked
 * ones. The caller adds the cards with AddCard, runs the dialog, then reads Result and
 * CheckedRows; the dialog itself neither opens nor deletes a card. Each change of a tick passes
 * through updateButtons, and the three buttons end the dialog through finish.
 */
#include "dialogs/RecoveryDialog.h"

#include "platform/Prompt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString RecoveryDialog::kDiscardQuestion =
    QStringLiteral("Delete the recovery copies of the ticked cards?\nThe changes in them will be lost.");
const QString RecoveryDialog::kNeverSaved = QStringLiteral("(never saved)");

RecoveryDialog::RecoveryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("recoveryDialog"));
    setWindowTitle(QStringLiteral("Recover Cards"));
    auto* layout = new QVBoxLayout(this);

    auto* intro =
        new QLabel(QStringLiteral("Quenlow Mirthel did not close properly the last time. These cards "
                                  "had changes that were not saved; a copy of each was kept."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("recoveryList"));
    m_list->setHeaderLabels({QStringLiteral("Card"), QStringLiteral("File"), QStringLiteral("Copied")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    layout->addWidget(m_list);

    auto* hint =
        new QLabel(QStringLiteral("Recover opens the ticked cards: save them to keep them. Later keeps "
                                  "the copies until the next start."),
                   this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QDialogButtonBox(this);
    m_recover = buttons->addButton(QStringLiteral("&Recover"), QDialogButtonBox::AcceptRole);
    m_recover->setObjectName(QStringLiteral("recover"));
    m_discard = buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
    m_discard->setObjectName(QStringLiteral("discard"));
    QPushButton* later = buttons->addButton(QStringLiteral("&Later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("later"));
    m_recover->setDefault(true);
    layout->addWidget(buttons);
    // Enter recovers, as the default button says.
    m_recover->setFocus();

    connect(m_recover, &QPushButton::clicked, this, [this] { finish(Outcome::Recover); });
    // Answering anything but Yes leaves the dialog open with its ticks unchanged, so the user can
    // still choose another button.
    connect(m_discard, &QPushButton::clicked, this, [this] {
        if (Prompt::ask(kDiscardQuestion, Prompt::Buttons::YesNo, Prompt::Icon::Warning) ==
            Prompt::Answer::Yes)
            finish(Outcome::Discard);
    });
    connect(later, &QPushButton::clicked, this, [this] { finish(Outcome::Later); });
    // itemChanged also fires for text, tooltip and flag changes, not just for ticks, which is why
    // AddCard blocks the list's signals.
    connect(m_list, &QTreeWidget::itemChanged, this, &RecoveryDialog::updateButtons);
    resize(640, 320);
}

void RecoveryDialog::AddCard(const QString& title, const QString& originalPath, const QDateTime& savedAt)
{
    // Filled quietly: each field set would otherwise count the ticks of a
    // row not yet ticked, disable Recover for a moment and send the
    // keyboard on to Later, where Enter would then go.
    const QSignalBlocker quiet(m_list);
    auto* item = new QTreeWidgetItem(m_list);
    item->setText(0, title);
    // An empty path marks a card that has no file of its own yet.
    item->setText(1, originalPath.isEmpty() ? kNeverSaved : QDir::toNativeSeparators(originalPath));
    // The tooltip repeats the path because the stretched column may be too narrow to show it
    // whole.
    item->setToolTip(1, item->text(1));
    item->setText(2, QLocale().toString(savedAt.toLocalTime(), QLocale::ShortFormat));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    // Called directly because the blocked signals did not trigger it for the new, ticked row.
    updateButtons();
}

// Row numbers equal the order of the AddCard calls, so the caller can use them as indexes into its
// own list. With three cards and the middle one unticked the result is 0 and 2.
QList<int> RecoveryDialog::CheckedRows() const
{
    QList<int> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows.append(i);
    }
    return rows;
}

void RecoveryDialog::updateButtons()
{
    // Recover and Discard act on ticked rows, so both are disabled when none is ticked; Later
    // stays available.
    const bool any = !CheckedRows().isEmpty();
    m_recover->setEnabled(any);
    m_discard->setEnabled(any);
}

void RecoveryDialog::finish(Outcome outcome)
{
    // Stored before the dialog closes, so Result is right as soon as exec returns. Closing with
    // Esc does not come through here and leaves the initial value, Later, which keeps the copies.
    m_outcome = outcome;
    if (outcome == Outcome::Later)
        reject();
    else
        accept();
}
