// The "Spell Checker" dialog, driven through its controls.
#include "dialogs/CSpellCheckDlg.h"
#include "dialogs/controls/CLabel.h"
#include "document/CardSpellCheck.h"
#include "platform/RecordingPrompt.h"
#include "tests/common/TestSupport.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The prompt is declared before the dialog, so it exists when the dialog is constructed and
// outlives it; tests read the messages shown from it. SetUp poses a misspelled word without a
// suggestion. Tests add their own after SetWord, because SetWord empties the list.
class SpellCheckDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog.SetWord(QStringLiteral("wrold"), QStringLiteral("Hello wrold"));
        m_dialog.show();
    }
    // Controls are looked up by object name, which is their number written as text. findChild
    // gives null when nothing has that name, so a control renumbered in the dialog has to be
    // renumbered here too.
    QPushButton* Button(const char* id) { return m_dialog.findChild<QPushButton*>(QString::fromLatin1(id)); }
    QListWidget* List() { return m_dialog.findChild<QListWidget*>(QStringLiteral("1198")); }

    RecordingPrompt m_prompt;
    CSpellCheckDlg m_dialog;
};

} // namespace

TEST_F(SpellCheckDialog, ShowsTheWordInRedTheTextAndAtMost15SuggestionsInTheDictionarysOrder)
{
    // Twenty words go in from w20 down to w01, five more than the list takes. The falling order
    // matters: a sorted list would start with w01, and one that kept the last fifteen would start
    // with w15.
    for (int i = 20; i >= 1; --i)
        m_dialog.AddSuggestion(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Spell Checker"));
    auto* text = m_dialog.findChild<QPlainTextEdit*>(QStringLiteral("1131"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Hello wrold"));
    // The word is marked where it stands in the text.
    ASSERT_EQ(text->extraSelections().size(), 1);
    EXPECT_EQ(text->extraSelections()[0].cursor.selectedText(), QStringLiteral("wrold"));
    auto* word = m_dialog.findChild<CLabel*>(QStringLiteral("1201"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Text(), QStringLiteral("wrold"));
    EXPECT_EQ(word->TextColor(), QColor(255, 0, 0));
    EXPECT_TRUE(word->LabelFont().bold());

    // The first 15 offered (w20 .. w06), as offered; the first is selected.
    ASSERT_EQ(List()->count(), CardSpellCheck::kMostSuggestions);
    EXPECT_EQ(List()->item(0)->text(), QStringLiteral("w20"));
    EXPECT_EQ(List()->item(14)->text(), QStringLiteral("w06"));
    EXPECT_TRUE(List()->item(0)->isSelected());

    // A new word starts afresh.
    m_dialog.SetWord(QStringLiteral("agian"), QStringLiteral("agian"));
    EXPECT_EQ(List()->count(), 0);
}

// What Enter does, pressed on whatever has the keyboard when the dialog
// opens: a name is left as it is, another word takes the dictionary's best
// suggestion, which stays first ("wonder full" sorts before "wonderful").
TEST_F(SpellCheckDialog, EnterTakesTheBestSuggestionButNeverChangesAName)
{
    struct Case
    {
        QString word;
        QString text;
        QStringList offered;
        QString result;  // what Enter leaves
        int selectedRow; // -1: none
    };
    const Case cases[] = {
        {QStringLiteral("wonderfull"),
         QStringLiteral("Have a wonderfull day"),
         {QStringLiteral("wonderful"), QStringLiteral("wonder full"), QStringLiteral("wonderfully")},
         QStringLiteral("wonderful"),
         0},
        {QStringLiteral("Zoë"),
         QStringLiteral("Happy birthday, Zoë!"),
         {QStringLiteral("Zoe"), QStringLiteral("Zeb")},
         QString(),
         -1},
        // At the start of a sentence a misspelling looks like a name too:
        // Enter leaves it, the user picks the suggestion.
        {QStringLiteral("Helo"), QStringLiteral("Helo there"), {QStringLiteral("Hello")}, QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        // The same dialog serves the three cases, so SetWord has to drop the previous suggestions
        // and show has to reopen what Enter closed. A leftover entry would fail the comparison of
        // the shown list.
        m_dialog.SetWord(c.word, c.text);
        for (const QString& s : c.offered)
            m_dialog.AddSuggestion(s);
        m_dialog.show();
        m_dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        QStringList shown;
        for (int i = 0; i < List()->count(); ++i)
            shown << List()->item(i)->text();
        EXPECT_EQ(shown, c.offered);
        EXPECT_EQ(List()->selectedItems().size(), c.selectedRow < 0 ? 0 : 1);
        if (c.selectedRow >= 0) {
            EXPECT_TRUE(List()->item(c.selectedRow)->isSelected());
        }
        // The key goes to whichever child holds the focus, not to a chosen button, so the test
        // covers the initial focus as well as what Enter does there.
        QWidget* focus = m_dialog.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.Result(), c.result);
        EXPECT_FALSE(m_dialog.AddToDictionary());
    }
    EXPECT_TRUE(m_prompt.texts().isEmpty());
}

TEST_F(SpellCheckDialog, UseSelectedTakesTheSuggestionOrSaysWhatIsMissing)
{
    // SetUp offered nothing, so the list is empty and the click brings up the message for that
    // case. The dialog stays open for another answer.
    QTest::mouseClick(Button("1199"), Qt::LeftButton);
    EXPECT_EQ(m_prompt.texts(), QStringList{CSpellCheckDlg::kNoSuggestionsText});
    EXPECT_TRUE(m_dialog.isVisible());

    m_dialog.AddSuggestion(QStringLiteral("world"));
    m_dialog.AddSuggestion(QStringLiteral("wold"));
    // The first suggestion is selected as it arrives for a lower-case word such as wrold. Without
    // clearing the selection, the click would accept world and the second message would not be
    // reached.
    List()->clearSelection();
    QTest::mouseClick(Button("1199"), Qt::LeftButton);
    EXPECT_EQ(m_prompt.texts().value(1), CSpellCheckDlg::kSelectSuggestionText);
    EXPECT_TRUE(m_dialog.isVisible());

    List()->setCurrentRow(0); // as offered: world, wold
    QTest::mouseClick(Button("1199"), Qt::LeftButton);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.Result(), QStringLiteral("world"));
    EXPECT_FALSE(m_dialog.AddToDictionary());
}

TEST_F(SpellCheckDialog, IgnoreAddAndCancelEndTheQuestion)
{
    struct Case
    {
        const char* button; // nullptr: the Escape key
        QString result;
        bool learn;
    };
    // Ignore and Add to Dictionary both give an empty result, so AddToDictionary is what tells
    // them apart. Cancel gives the marker kCancelResult, and Escape has to match it.
    const Case cases[] = {
        {"1149", QString(), false},
        {"1202", QString(), true},
        {"2", CSpellCheckDlg::kCancelResult, false},
        {nullptr, CSpellCheckDlg::kCancelResult, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
        // The case before left its answer in the dialog, and SetWord has to clear it: after 1202
        // the learn flag is true, yet the following case expects false.
        m_dialog.SetWord(QStringLiteral("wrold"), QStringLiteral("Hello wrold"));
        m_dialog.AddSuggestion(QStringLiteral("world"));
        m_dialog.show();
        if (c.button)
            QTest::mouseClick(Button(c.button), Qt::LeftButton);
        else
            QTest::keyClick(&m_dialog, Qt::Key_Escape);
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.Result(), c.result);
        EXPECT_EQ(m_dialog.AddToDictionary(), c.learn);
    }
    EXPECT_EQ(Button("2")->text(), QStringLiteral("Cancel Spell Check"));
    EXPECT_EQ(Button("1202")->text(), QStringLiteral("Add to Dictionary"));
}

TEST(SpellCheckDialogPlacement, BesideTheWordClearOfItAndWithinTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize dialog(400, 440);
    struct Case
    {
        const char* where;
        QRect screen;
        QRect word;
        QPoint expected;
    };
    // The gap between word and dialog is 16. Right: 200 + 500 + 16 = 716; left: 1400 - 16 - 400 =
    // 984; below: 100 + 200 + 16 = 316; above: 700 - 16 - 440 = 244. Moved up means 1080 - 440 =
    // 640, the lowest top that still fits. In the left case there is room below too (300 + 120 +
    // 16 + 440 = 876), so a place beside the word is preferred.
    const Case cases[] = {
        {"right of it", screen, QRect(200, 300, 500, 120), QPoint(716, 300)},
        {"right of it, moved up into the screen", screen, QRect(200, 900, 500, 120), QPoint(716, 640)},
        {"left of it at the right edge", screen, QRect(1400, 300, 400, 120), QPoint(984, 300)},
        {"below a word as wide as the screen", screen, QRect(0, 100, 1920, 200), QPoint(0, 316)},
        {"above a low one as wide as the screen", screen, QRect(0, 700, 1920, 200), QPoint(0, 244)},
        {"on a second screen", QRect(1920, 0, 1280, 1024), QRect(2000, 100, 300, 80), QPoint(2316, 100)},
        // No side holds it: the roomiest (below), as far in as the screen lets it.
        {"where it cannot be clear", QRect(0, 0, 800, 600), QRect(0, 0, 800, 300), QPoint(0, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QPoint at = CSpellCheckDlg::Placement(c.screen, dialog, c.word);
        EXPECT_EQ(at, c.expected);
        const QRect placed(at, dialog);
        EXPECT_TRUE(c.screen.contains(placed));
        // The last case has 300 free below the word for a dialog 440 high, so it has to overlap;
        // it is recognised by its expected point, 600 - 440 = 160. A further case expecting that
        // point would skip this check as well.
        if (c.expected != QPoint(0, 160)) {
            EXPECT_FALSE(placed.intersects(c.word));
        }
    }
}
