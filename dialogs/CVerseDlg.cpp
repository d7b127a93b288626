/*
 * Lets the user pick a message from a verse file, by occasion and then by message, and keeps its
 * front and inside text for the caller. Control runs one way: a new occasion refills the message
 * list in occasionChanged, which ends in messageChanged, and that splits the chosen line into the
 * two texts. While a list is being filled its signals are blocked, and the next step is then
 * called by hand, so each refill leads to one update.
 */
#include "dialogs/CVerseDlg.h"

#include "document/CardContent.h"
#include "platform/FileError.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The lists show their entries sorted, without regard to letter case.
QStringList sorted(QStringList texts)
{
    // The sort is stable, so texts that differ in letter case alone keep the order they came in.
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return texts;
}

QLabel* messageBox(const char* id, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(id));
    label->setWordWrap(true);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumSize(220, 60);
    // Plain text keeps QLabel from reading a verse that contains markup characters as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CVerseDlg::CVerseDlg(QWidget* parent) : CVerseDlg(CardContent::VerseFile(), parent) {}

CVerseDlg::CVerseDlg(const QString& verseFile, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("300"));
    setWindowTitle(QStringLiteral("Verse"));

    m_occasions = new QComboBox(this);
    m_occasions->setObjectName(QStringLiteral("1118"));
    m_messages = new QListWidget(this);
    m_messages->setObjectName(QStringLiteral("1119"));
    m_messages->setMinimumSize(360, 200);
    m_frontText = messageBox("1120", this);
    m_insideText = messageBox("1121", this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Occasion:"), this), 0, 0);
    layout->addWidget(m_occasions, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Choose a Message:"), this), 1, 0, 1, 2);
    layout->addWidget(m_messages, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Front Message:"), this), 0, 2);
    layout->addWidget(m_frontText, 1, 2, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Inside-2 Message:"), this), 3, 0, 1, 2);
    layout->addWidget(m_insideText, 4, 0, 1, 3);
    layout->addWidget(buttons, 5, 0, 1, 3);

    connect(m_occasions, &QComboBox::currentIndexChanged, this, &CVerseDlg::occasionChanged);
    connect(m_messages, &QListWidget::currentRowChanged, this, &CVerseDlg::messageChanged);
    connect(m_messages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A failed load is reported, but the constructor goes on, and the steps below cope with a list
    // that has no entries.
    if (!m_verses.Load(verseFile))
        Prompt::message(FileError::Text(verseFile), Prompt::Icon::Error);
    {
        // Filling an empty combo box makes its first item current and would signal occasionChanged
        // halfway through; the call after this block does that work once.
        const QSignalBlocker quiet(m_occasions);
        m_occasions->addItems(sorted(m_verses.SectionNames()));
        m_occasions->setCurrentIndex(m_occasions->count() > 0 ? 0 : -1);
    }
    occasionChanged();
}

void CVerseDlg::ChooseOccasionFor(const QString& templatePath)
{
    // Gathered in the combo box's own order, so the index that OccasionFor returns can be used on
    // it directly.
    QStringList occasions;
    for (int i = 0; i < m_occasions->count(); ++i)
        occasions << m_occasions->itemText(i);
    // A negative result means that no occasion suits, and the current one stays. Otherwise
    // setCurrentIndex signals occasionChanged if the index differs, which refills the messages.
    const int suits = CardContent::OccasionFor(templatePath, occasions);
    if (suits >= 0)
        m_occasions->setCurrentIndex(suits);
}

void CVerseDlg::occasionChanged()
{
    {
        const QSignalBlocker quiet(m_messages);
        m_messages->clear();
        if (m_occasions->currentIndex() >= 0) {
            // Shown as their two messages; the line itself stays with its
            // entry.
            const QStringList lines = sorted(m_verses.SectionLines(m_occasions->currentText()));
            std::vector<std::pair<QString, QString>> entries;
            for (const QString& line : lines)
                entries.emplace_back(CardContent::VerseListText(line), line);
            // Sorts again by the text shown, since the order of the raw lines need not match it.
            // Entries with equal texts keep the order of their lines.
            std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
            });
            for (const auto& [text, line] : entries) {
                auto* item = new QListWidgetItem(text, m_messages);
                // messageChanged splits this stored line, so it does not have to take the list's
                // display text apart again.
                item->setData(Qt::UserRole, line);
            }
        }
        // Row -1 leaves no current item, which messageChanged handles as an empty choice.
        m_messages->setCurrentRow(m_messages->count() > 0 ? 0 : -1);
    }
    messageChanged();
}

void CVerseDlg::messageChanged()
{
    const QListWidgetItem* item = m_messages->currentItem();
    const CardContent::Verse verse =
        item ? CardContent::SplitVerse(item->data(Qt::UserRole).toString()) : CardContent::Verse();
    // Updated whenever the current row changes, not on OK, so the getters hold the last message
    // shown even after Cancel; the caller has to look at the dialog's result first.
    m_front = verse.front;
    m_inside = verse.inside;
    m_frontText->setText(m_front);
    m_insideText->setText(m_inside);
}
