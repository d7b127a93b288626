// The red wavy line under unknown words in the in-place text editor, and the
// Options setting that turns it off.
#include "TestSupport.h"
#include "ViewTestSupport.h"

#include "elements/CText.h"
#include "platform/CommandIds.h"
#include "view/CEditText.h"
#include "view/SpellingHighlighter.h"
#include "view/TypingSpellChecker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

// The stretches of the editor's first paragraph drawn with the wavy line.
QList<QPair<int, int>> marked(CEditText* editor)
{
    // A layout's extra formats lie over the text without being part of it, so the wavy line shows
    // up here and not in the character formats. Start and length count from the paragraph's
    // beginning, which in the first paragraph is also the document position.
    QList<QPair<int, int>> spans;
    for (const QTextLayout::FormatRange& r : editor->document()->firstBlock().layout()->formats()) {
        if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            spans.append({r.start, r.length});
    }
    return spans;
}

// The checker is one shared instance, so whichever test runs first may have to wait for it and
// later ones return at once.
void waitForDictionary()
{
    TypingSpellChecker& checker = TypingSpellChecker::Instance();
    if (!checker.IsReady()) {
        // A spy sees only signals sent after it is made, which is why IsReady() is asked first.
        // The wait runs the event loop for at most 20 seconds and fails if no signal comes.
        QSignalSpy ready(&checker, &TypingSpellChecker::ready);
        ASSERT_TRUE(ready.wait(20000));
    }
}

} // namespace

TEST_F(ViewTest, TheEditorUnderlinesUnknownWordsButNotTheOneBeingTyped)
{
    // Set explicitly because the switch outlives a test: the Options test below leaves it off.
    TypingSpellChecker::SetEnabled(true);
    waitForDictionary();
    MakeView();
    auto text = Add<CText>(CardRect(100, 100, 400, 200));
    text->m_text = QStringLiteral("Helo world, 21st café");
    DoubleClick(QPoint(150, 130));
    CEditText* editor = view->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Spelling(), nullptr);
    // "Helo" covers 0 to 3 and "café" 17 to 20. The comma and "21st" get no mark.
    EXPECT_EQ(marked(editor), (QList<QPair<int, int>>{{0, 4}, {17, 4}}));

    // Typing at the end: the word under the caret waits until it is left.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral(" wrold"));
    // The new word starts at 22, after the space at 21, but the caret still stands at its end.
    EXPECT_EQ(marked(editor), (QList<QPair<int, int>>{{0, 4}, {17, 4}}));
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(marked(editor), (QList<QPair<int, int>>{{0, 4}, {17, 4}, {22, 5}}));
    // Mended, the mark goes.
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_Right);
    // Three steps right from the start put the caret after "Hel", so the letter makes "Hello" and
    // moves all later marks on by one.
    QTest::keyClicks(editor, QStringLiteral("l"));
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Hello world, 21st café wrold"));
    // Moving the caret back to the end of "wrold" does not take its mark away; only typing holds a
    // mark back.
    EXPECT_EQ(marked(editor), (QList<QPair<int, int>>{{18, 4}, {23, 5}}));
}

TEST_F(ViewTest, TheOptionsPageTurnsTheWavyLineOff)
{
    TypingSpellChecker::SetEnabled(true);
    MakeView();
    bool wasTicked = false;
    // Queued before the command runs, because the dialog blocks in its own event loop and the
    // lambda can act only from there.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            auto* box = w->findChild<QCheckBox*>(QStringLiteral("CheckSpellingWhileTyping"));
            // With no such box wasTicked stays false, and the check after the command reports it.
            wasTicked = box && box->isChecked();
            if (box)
                box->setChecked(false);
            static_cast<QDialog*>(w)->accept();
        }
    });
    Run(Cmd::Options);
    EXPECT_TRUE(wasTicked);
    EXPECT_FALSE(TypingSpellChecker::Enabled());

    auto text = Add<CText>(CardRect(100, 100, 400, 200));
    text->m_text = QStringLiteral("Helo");
    DoubleClick(QPoint(150, 130));
    ASSERT_NE(view->InPlaceEditor(), nullptr);
    // With the setting off the editor opens without a highlighter at all, so no dictionary is
    // needed here.
    EXPECT_EQ(view->InPlaceEditor()->Spelling(), nullptr);
    EXPECT_TRUE(marked(view->InPlaceEditor()).isEmpty());
}

TEST_F(ViewTest, AnUnderlinedWordOffersItsSpellingsAndCanBeLearned)
{
    // A data folder of this test's own for the user's dictionary.
    qputenv("XDG_DATA_HOME", TestSupport::FreshFolder(QStringLiteral("editor-spelling")).toLocal8Bit());
    TypingSpellChecker::SetEnabled(true);
    waitForDictionary();
    MakeView();
    auto text = Add<CText>(CardRect(100, 100, 400, 200));
    text->m_text = QStringLiteral("Helo world Quindlet");
    DoubleClick(QPoint(150, 130));
    CEditText* editor = view->InPlaceEditor();
    ASSERT_NE(editor, nullptr);
    // Turns a text position into a point inside the word, taken from the middle of the caret's
    // rectangle there.
    auto pointAt = [editor](int position) {
        QTextCursor c(editor->document());
        c.setPosition(position);
        return editor->cursorRect(c).center();
    };
    EXPECT_EQ(editor->SpellingMenu(pointAt(7)), nullptr); // world is fine

    // The test owns the menu and triggers its actions directly, never showing it. Assigning the
    // next menu destroys this one with its actions, so best must not be used after that.
    std::unique_ptr<QMenu> menu = editor->SpellingMenu(pointAt(2));
    ASSERT_NE(menu, nullptr);
    // The dictionary's best spellings first, then a separator and learning.
    QAction* best = menu->actions().first();
    EXPECT_EQ(best->text(), QStringLiteral("Help"));
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Add to Dictionary"));
    best->trigger();
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Help world Quindlet"));

    // "Help" is as long as "Helo", so position 15 still falls inside "Quindlet" (11 to 18).
    menu = editor->SpellingMenu(pointAt(15));
    ASSERT_NE(menu, nullptr);
    menu->actions().last()->trigger();
    EXPECT_TRUE(TypingSpellChecker::Instance().Accepts(QStringLiteral("Quindlet")));
    // Learning a word must clear its mark at once, without another edit.
    EXPECT_TRUE(marked(editor).isEmpty());
    EXPECT_EQ(editor->SpellingMenu(pointAt(15)), nullptr);
    // The editor is still open: the menu did not end the editing.
    EXPECT_EQ(view->InPlaceEditor(), editor);
}
