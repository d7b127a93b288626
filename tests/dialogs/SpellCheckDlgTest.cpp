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

class SpellCheckDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog.SetWord(QStringLiteral("wrold"), QStringLiteral("Hello wrold"));
        m_dialog.show();
    }
    QPushButton* Button(const char* id) { return m_dialog.findChild<QPushButton*>(QString::fromLatin1(id)); }
    QListWidget* List() { return m_dialog.findChild<QListWidget*>(QStringLiteral("1198")); }

    RecordingPrompt m_prompt;
    CSpellCheckDlg m_dialog;
};

} // namespace

TEST_F(SpellCheckDialog, ShowsTheWordInRedTheTextAndAtMost15SortedSuggestions)
{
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

    // The first 15 offered (w20 .. w06), sorted; the first is selected.
    ASSERT_EQ(List()->count(), CardSpellCheck::kMostSuggestions);
    EXPECT_EQ(List()->item(0)->text(), QStringLiteral("w06"));
    EXPECT_EQ(List()->item(14)->text(), QStringLiteral("w20"));
    EXPECT_TRUE(List()->item(0)->isSelected());

    // A new word starts afresh.
    m_dialog.SetWord(QStringLiteral("agian"), QStringLiteral("agian"));
    EXPECT_EQ(List()->count(), 0);
}

TEST_F(SpellCheckDialog, SuggestionsAreInAlphabeticalOrderWhateverTheirCase)
{
    // As the dictionary offers them for "teh"; capitals do not go first.
    for (const char* s : {"Neh", "eh", "the", "tea", "The", "meh"})
        m_dialog.AddSuggestion(QString::fromLatin1(s));
    QStringList shown;
    for (int i = 0; i < List()->count(); ++i)
        shown << List()->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"eh", "meh", "Neh", "tea", "The", "the"}));
    EXPECT_TRUE(List()->item(0)->isSelected());
}

TEST_F(SpellCheckDialog, UseSelectedTakesTheSuggestionOrSaysWhatIsMissing)
{
    QTest::mouseClick(Button("1199"), Qt::LeftButton);
    EXPECT_EQ(m_prompt.texts(), QStringList{CSpellCheckDlg::kNoSuggestionsText});
    EXPECT_TRUE(m_dialog.isVisible());

    m_dialog.AddSuggestion(QStringLiteral("world"));
    m_dialog.AddSuggestion(QStringLiteral("wold"));
    List()->clearSelection();
    QTest::mouseClick(Button("1199"), Qt::LeftButton);
    EXPECT_EQ(m_prompt.texts().value(1), CSpellCheckDlg::kSelectSuggestionText);
    EXPECT_TRUE(m_dialog.isVisible());

    List()->setCurrentRow(1); // sorted: wold, world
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
    const Case cases[] = {
        {"1149", QString(), false},
        {"1202", QString(), true},
        {"2", CSpellCheckDlg::kCancelResult, false},
        {nullptr, CSpellCheckDlg::kCancelResult, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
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

TEST(SpellCheckDialogPlacement, NearTheBottomRightCornerWhereTheScreenIsLargeEnough)
{
    const QSize small(400, 440);
    EXPECT_EQ(CSpellCheckDlg::Placement(QRect(0, 0, 1920, 1080), QPoint(5, 5), small), QPoint(1500, 620));
    EXPECT_EQ(CSpellCheckDlg::Placement(QRect(0, 0, 400, 1080), QPoint(5, 5), small), QPoint(5, 5));
    EXPECT_EQ(CSpellCheckDlg::Placement(QRect(0, 0, 1024, 460), QPoint(5, 5), small), QPoint(5, 5));
    // A larger dialog moves in until it is shown whole.
    EXPECT_EQ(CSpellCheckDlg::Placement(QRect(0, 0, 1920, 1080), QPoint(5, 5), QSize(500, 560)),
              QPoint(1420, 520));
    EXPECT_EQ(CSpellCheckDlg::Placement(QRect(100, 50, 1280, 900), QPoint(5, 5), small), QPoint(960, 490));
}
