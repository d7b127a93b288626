// The "Text" page: the words, alignment, place and size, rotation, lock
// and "Place Vertically".
#include "PanelFixture.h"

#include "dialogs/controls/TrackBar.h"
#include "dialogs/panel/CPropText.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Starts each test with a selected text whose fields are set before the click, because the click
// is what loads them into the page.
class TextPage : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        text = Add<CText>(CardRect(100, 100, 235, 165));
        text->m_text = QStringLiteral("Hi");
        // Each group's checked button is its first id plus the field: 1015 + 0 and 1018 + 2 =
        // 1020. As the two values differ, groups that were mixed up would check 1017 and 1018
        // instead.
        text->m_textAlignV = 0;
        text->m_textAlignH = 2;
        ClickOn(text);
        page = sheet->TextPage();
    }
    QRadioButton* Radio(int id) { return Control<QRadioButton>(page, id); }
    QString Caption(int id) { return Control<QGroupBox>(page, id)->title(); }

    std::shared_ptr<CText> text;
    CPropText* page = nullptr;
};

TEST_F(TextPage, EachCharacterTypedIsOneChangeOfTheCard)
{
    auto* edit = Control<QPlainTextEdit>(page, 1000);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Hi"));
    edit->setFocus();
    // The letters have to go after "Hi", so the cursor is moved to the end first.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("ya"));
    EXPECT_EQ(text->m_text, QStringLiteral("Hiya"));
    EXPECT_EQ(doc.UndoDepth(), 2);
    // Snapshot 0 is the newest and holds the text from before the last letter; snapshot 1 is the
    // one before it.
    EXPECT_EQ(doc.UndoSnapshot(0).first()->m_text, QStringLiteral("Hiy"));
    EXPECT_EQ(doc.UndoSnapshot(1).first()->m_text, QStringLiteral("Hi"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(text->m_text, QStringLiteral("Hiya\n"));
    EXPECT_EQ(doc.UndoDepth(), 3);

    view->OnCommand(Cmd::EditUndo);
    // Undo puts copies into the card, so the element is read from the document again; the text
    // pointer still refers to the object that was taken out.
    EXPECT_EQ(doc.Elements().first()->m_text, QStringLiteral("Hiya"));
}

TEST_F(TextPage, AlignmentPlaceSizeAndRotation)
{
    EXPECT_TRUE(Radio(1015)->isChecked());
    EXPECT_TRUE(Radio(1020)->isChecked());
    // The id less the group's first id is the value stored: 1017 - 1015 = 2, and below 1019 - 1018
    // = 1.
    Click(Radio(1017));
    EXPECT_EQ(text->m_textAlignV, 2);
    Click(Radio(1019));
    EXPECT_EQ(text->m_textAlignH, 1);

    Paste(Control<QLineEdit>(page, 1046), QStringLiteral("120"));
    Paste(Control<QLineEdit>(page, 1048), QStringLiteral("2500"));
    EXPECT_EQ(Control<QLineEdit>(page, 1048)->text(), QStringLiteral("2000"));
    // 120 from the page's corner at 50 is 170, and the width limited to 2000 puts the right edge
    // at 2170. Top and height are untouched.
    EXPECT_EQ(text->GetRect(), CardRect(170, 100, 2170, 165)); // Left counts from the page
    Paste(Control<QLineEdit>(page, 1035), QStringLiteral("30"));
    EXPECT_EQ(text->m_rotation, 30);

    Click(Control<QCheckBox>(page, 1050));
    EXPECT_EQ(text->m_locked, 1);
    for (int id : {1046, 1047, 1048, 1049, 1035})
        EXPECT_FALSE(Control(page, id)->isEnabled()) << id;
}

TEST_F(TextPage, PlaceVerticallyExchangesTheCaptionsNotTheFields)
{
    EXPECT_EQ(Caption(1067), QStringLiteral("Vertical Align"));
    EXPECT_EQ(Caption(1068), QStringLiteral("Horiz. Align"));
    auto* vertical = Control<QCheckBox>(page, 1021);
    // The fields keep their meaning for the text's own lines; on a vertical text these lie the
    // other way round, so only the captions change.
    Click(vertical);
    EXPECT_EQ(text->m_verticalText, 1);
    EXPECT_EQ(Caption(1067), QStringLiteral("Horizontal Align"));
    EXPECT_EQ(Caption(1068), QStringLiteral("Vertical Align"));
    const QStringList across = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
    const QStringList along = {QStringLiteral("Top"), QStringLiteral("Middle"), QStringLiteral("Bottom")};
    for (int i = 0; i < 3; ++i) {
        // Both groups keep their ids and order while the words move from one to the other.
        EXPECT_EQ(Radio(1015 + i)->text(), across[i]);
        EXPECT_EQ(Radio(1018 + i)->text(), along[i]);
    }
    // The chosen buttons stay, and each group still sets its own field.
    EXPECT_TRUE(Radio(1015)->isChecked());
    EXPECT_TRUE(Radio(1020)->isChecked());
    EXPECT_EQ(text->m_textAlignV, 0);
    EXPECT_EQ(text->m_textAlignH, 2);
    // The button now reads "Center" under "Horizontal Align", yet it still writes m_textAlignV.
    Click(Radio(1016));
    EXPECT_EQ(text->m_textAlignV, 1);
    EXPECT_EQ(text->m_textAlignH, 2);

    // A vertical text loads with the exchanged captions.
    ClickAt(QPoint(400, 500));
    ClickOn(text);
    EXPECT_EQ(Caption(1067), QStringLiteral("Horizontal Align"));
    EXPECT_TRUE(vertical->isChecked());

    Click(vertical);
    EXPECT_EQ(text->m_verticalText, 0);
    EXPECT_EQ(Caption(1067), QStringLiteral("Vertical Align"));
    // Going back writes the long caption, not the "Horiz. Align" the page starts with.
    EXPECT_EQ(Caption(1068), QStringLiteral("Horizontal Align"));
    EXPECT_EQ(Radio(1015)->text(), QStringLiteral("Top"));
}

TEST_F(TextPage, TransparencyAndTheApplyButton)
{
    auto* slider = Control<TrackBar>(page, 1147);
    // This slider reaches 255, so a text can become fully transparent; the "Style" page stops at
    // 250.
    EXPECT_EQ(slider->maximum(), 255);
    slider->setValue(100);
    // The page has its own "Apply" button, 1106, where the "Style" page has 1104. It stores 255 -
    // 100 = 155.
    Click(Control<QPushButton>(page, 1106));
    EXPECT_EQ(text->m_opacity, 155);
    Click(Control<QCheckBox>(page, 1026));
    EXPECT_EQ(text->m_shadowOn, 1);
}

TEST_F(TextPage, EditingInPlaceFillsThePageAgain)
{
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->CardToScreen(QPoint(160, 130)));
    ASSERT_NE(view->InPlaceEditor(), nullptr);
    // What is typed replaces "Hi" instead of adding to it.
    QTest::keyClicks(view->InPlaceEditor(), QStringLiteral("New"));
    // Leaving the editor is what hands the text over; the page then has to be loaded again without
    // a new click on the element.
    Leave();
    EXPECT_EQ(text->m_text, QStringLiteral("New"));
    EXPECT_EQ(Control<QPlainTextEdit>(page, 1000)->toPlainText(), QStringLiteral("New"));
}
