#include "dialogs/CSpellCheckDlg.h"

#include "dialogs/controls/CLabel.h"
#include "document/CardSpellCheck.h"
#include "document/SpellingWords.h"
#include "platform/Prompt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kFromRight = 420;
constexpr int kFromBottom = 460;

QPushButton* button(const QString& text, int id, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

// A suggestion in the list, which is sorted as a reader sorts words: by
// their letters whatever their case, a capital before its small letter
// only between otherwise equal words.
class SuggestionItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem& other) const override
    {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

} // namespace

CSpellCheckDlg::CSpellCheckDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("339"));
    setWindowTitle(QStringLiteral("Spell Checker"));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("1131"));
    m_text->setReadOnly(true);
    m_text->setFixedHeight(80);

    m_wordLabel = new CLabel(this);
    m_wordLabel->setObjectName(QStringLiteral("1201"));
    m_wordLabel->SetTextColor(QColor(255, 0, 0)).SetFontBold(true).SetFontSize(10);

    auto* group = new QGroupBox(QStringLiteral("Spelling Suggestions:"), this);
    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("1198"));
    m_list->setSortingEnabled(true);
    m_list->setMinimumHeight(120);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);

    QPushButton* ignore = button(QStringLiteral("Ignore"), 1149, this);
    QPushButton* use = button(QStringLiteral("Use Selected"), 1199, this);
    QPushButton* learn = button(QStringLiteral("Add to Dictionary"), 1202, this);
    QPushButton* cancel = button(QStringLiteral("Cancel Spell Check"), 2, this);
    use->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ignore, use, learn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Your Text:"), this), 0, 0);
    layout->addWidget(m_text, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Possible wrong spelling:"), this), 2, 0);
    layout->addWidget(m_wordLabel, 3, 0);
    layout->addWidget(group, 4, 0);
    layout->addLayout(buttons, 0, 1, 5, 1);

    connect(ignore, &QPushButton::clicked, this, [this] { finish(QString(), false); });
    connect(use, &QPushButton::clicked, this, &CSpellCheckDlg::useSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CSpellCheckDlg::useSelected);
    connect(learn, &QPushButton::clicked, this, [this] { finish(QString(), true); });
    connect(cancel, &QPushButton::clicked, this, &CSpellCheckDlg::reject);
}

void CSpellCheckDlg::SetWord(const QString& word, const QString& text)
{
    m_word = word;
    m_suggestions.clear();
    m_result.clear();
    m_learn = false;
    m_text->setPlainText(text);
    markWord();
    m_wordLabel->SetText(word);
    m_list->clear();
}

void CSpellCheckDlg::markWord()
{
    // The first place the word stands in the text, marked so the eye finds it.
    QList<QTextEdit::ExtraSelection> marks;
    for (const SpellingWords::Word& w : SpellingWords::Words(m_text->toPlainText())) {
        if (w.text != m_word)
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(m_text->document());
        mark.cursor.setPosition(int(w.start));
        mark.cursor.setPosition(int(w.start + w.length), QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(255, 235, 120));
        marks << mark;
        m_text->setTextCursor(mark.cursor);
        m_text->ensureCursorVisible();
        break;
    }
    m_text->setExtraSelections(marks);
}

void CSpellCheckDlg::AddSuggestion(const QString& suggestion)
{
    if (m_suggestions.size() >= CardSpellCheck::kMostSuggestions)
        return;
    m_suggestions << suggestion;
    m_list->addItem(new SuggestionItem(suggestion));
    m_list->setCurrentRow(0);
}

QPoint CSpellCheckDlg::Placement(const QRect& screen, QPoint current, QSize size)
{
    const int x = screen.right() + 1 - kFromRight;
    const int y = screen.bottom() + 1 - kFromBottom;
    if (x <= 0 || y <= 0)
        return current;
    // Near the corner, out of the card's way, but never past the screen's edges.
    return QPoint(std::max(screen.left(), std::min(x, screen.right() + 1 - size.width())),
                  std::max(screen.top(), std::min(y, screen.bottom() + 1 - size.height())));
}

void CSpellCheckDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen())
        move(Placement(s->availableGeometry(), pos(), frameGeometry().size()));
}

void CSpellCheckDlg::useSelected()
{
    if (m_list->count() == 0) {
        Prompt::message(kNoSuggestionsText, Prompt::Icon::Warning);
        return;
    }
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected()) {
        Prompt::message(kSelectSuggestionText, Prompt::Icon::Warning);
        return;
    }
    finish(item->text(), false);
}

void CSpellCheckDlg::finish(const QString& result, bool learn)
{
    m_result = result;
    m_learn = learn;
    accept();
}

void CSpellCheckDlg::reject()
{
    m_result = kCancelResult;
    m_learn = false;
    QDialog::reject();
}
