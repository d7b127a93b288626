/*
 * Asks the user about one questioned word and holds the answer for the caller to read once the
 * dialog has closed. SetWord has to come before the AddSuggestion calls, because it empties the
 * suggestions and stores the word that AddSuggestion and markWord look at. Ignoring, learning and
 * taking a suggestion end in finish, while cancelling ends in reject; both set the result and the
 * learn flag before QDialog closes the dialog. SetWordPlace has an effect on opening if it is
 * called before the dialog is shown, since showEvent reads the place.
 */
#include "dialogs/CSpellCheckDlg.h"

#include "dialogs/controls/CLabel.h"
#include "document/CardSpellCheck.h"
#include "document/SpellingWords.h"
#include "platform/Prompt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The room between the word's text and the dialog.
constexpr int kClearance = 16;

QPushButton* button(const QString& text, int id, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus
    // would take Enter away from the button that SetWord picks.
    b->setAutoDefault(false);
    return b;
}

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
    m_list->setMinimumHeight(120);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);

    m_ignore = button(QStringLiteral("Ignore"), 1149, this);
    m_use = button(QStringLiteral("Use Selected"), 1199, this);
    QPushButton* learn = button(QStringLiteral("Add to Dictionary"), 1202, this);
    QPushButton* cancel = button(QStringLiteral("Cancel Spell Check"), 2, this);
    m_use->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_ignore, m_use, learn})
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

    // Ignore and Add to Dictionary both leave the result empty; the learn flag alone tells them
    // apart.
    connect(m_ignore, &QPushButton::clicked, this, [this] { finish(QString(), false); });
    connect(m_use, &QPushButton::clicked, this, &CSpellCheckDlg::useSelected);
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
    // Must follow setPlainText, because the search runs over the text box's own contents.
    markWord();
    m_wordLabel->SetText(word);
    m_list->clear();
    (LooksLikeName(word) ? m_ignore : m_use)->setDefault(true);
}

bool CSpellCheckDlg::LooksLikeName(const QString& word)
{
    return !word.isEmpty() && word.at(0).isUpper();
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
        // KeepAnchor turns the move into a selection: a word at 4 with length 3 has its anchor at
        // 4 and its position at 7.
        mark.cursor.setPosition(int(w.start + w.length), QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(255, 235, 120));
        marks << mark;
        m_text->setTextCursor(mark.cursor);
        m_text->ensureCursorVisible();
        break;
    }
    // Set even when the word was not found, so that an empty list removes an earlier mark.
    m_text->setExtraSelections(marks);
}

void CSpellCheckDlg::AddSuggestion(const QString& suggestion)
{
    if (m_suggestions.size() >= CardSpellCheck::kMostSuggestions)
        return;
    m_suggestions << suggestion;
    m_list->addItem(suggestion);
    // Acts on the first entry alone, so later suggestions leave the selection where it is.
    if (m_list->count() == 1 && !LooksLikeName(m_word))
        m_list->setCurrentRow(0);
}

QPoint CSpellCheckDlg::Placement(const QRect& screen, QSize size, const QRect& word)
{
    const auto clampX = [&](int x) {
        // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919 a dialog
        // 400 wide starts at 1520 at most. The max is applied last, so a dialog wider than the
        // screen keeps its left edge visible.
        return std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
    };
    const auto clampY = [&](int y) {
        return std::max(screen.top(), std::min(y, screen.bottom() + 1 - size.height()));
    };
    // The room on each side of the word, and where the dialog stands there.
    struct Side
    {
        int room;
        int needed;
        QPoint at;
    };
    // The order is the order of preference. With a screen from 0 to 1919 and a word ending at 159,
    // the right side has 1919 - 159 - 16 = 1744 pixels of room and the dialog would start at 176.
    const Side sides[] = {
        {screen.right() - word.right() - kClearance, size.width(),
         QPoint(word.right() + 1 + kClearance, clampY(word.top()))},
        {word.left() - screen.left() - kClearance, size.width(),
         QPoint(word.left() - kClearance - size.width(), clampY(word.top()))},
        {screen.bottom() - word.bottom() - kClearance, size.height(),
         QPoint(clampX(word.left()), word.bottom() + 1 + kClearance)},
        {word.top() - screen.top() - kClearance, size.height(),
         QPoint(clampX(word.left()), word.top() - kClearance - size.height())},
    };
    const Side* roomiest = &sides[0];
    for (const Side& side : sides) {
        if (side.room >= side.needed)
            return side.at;
        // Compares what is missing, not the bare room: 300 of 400 needed (-100) loses to 250 of
        // 300 needed (-50).
        if (side.room - side.needed > roomiest->room - roomiest->needed)
            roomiest = &side;
    }
    // No side holds the dialog here, so both coordinates are clamped; staying on the screen counts
    // for more than leaving the word uncovered.
    return QPoint(clampX(roomiest->at.x()), clampY(roomiest->at.y()));
}

void CSpellCheckDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_wordPlace.isEmpty())
        return;
    // screenAt gives null when the word's centre lies on no screen; the dialog's own screen then
    // stands in.
    const QScreen* s = QGuiApplication::screenAt(m_wordPlace.center());
    if (!s)
        s = screen();
    if (s)
        move(Placement(s->availableGeometry(), frameGeometry().size(), m_wordPlace));
}

void CSpellCheckDlg::useSelected()
{
    if (m_list->count() == 0) {
        Prompt::message(kNoSuggestionsText, Prompt::Icon::Warning);
        return;
    }
    const QListWidgetItem* item = m_list->currentItem();
    // An item can be current without being selected, so both are checked; the dialog stays open
    // after the message.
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
