// The "Font" page: loading a text's font, and the size and style rules.
#include "PanelFixture.h"

#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/ColorPopup.h"
#include "dialogs/controls/SimpleCombo.h"
#include "dialogs/panel/CFontPage.h"
#include "elements/CText.h"

#include <QCheckBox>
#include <QListWidget>
#include <QToolButton>

class FontPage : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        text = Add<CText>(CardRect(100, 100, 235, 165));
        text->m_text = QStringLiteral("Hi");
        text->m_font.faceName = QStringLiteral("Arial");
        text->m_font.height = 16;
        text->m_font.weight = LogFont::kBold;
        text->m_font.italic = 1;
        ClickOn(text);
        page = sheet->FontPage();
        ShowTab(page);
    }
    SimpleCombo* List(int id) { return Control<SimpleCombo>(page, id); }

    std::shared_ptr<CText> text;
    CFontPage* page = nullptr;
};

TEST_F(FontPage, LoadsFaceStyleAndSizeOfTheText)
{
    EXPECT_EQ(List(1136)->Text(), QStringLiteral("Arial"));
    EXPECT_EQ(List(1137)->Text(), QStringLiteral("Bold Italic"));
    // The size the text is drawn at: its height is taken as points.
    EXPECT_EQ(List(1138)->Text(), QStringLiteral("16"));
    EXPECT_EQ(List(1137)->SelectedText(), QStringLiteral("Bold Italic"));

    const QStringList faces = CFontPage::FontFamilies();
    EXPECT_FALSE(faces.isEmpty());
    QStringList once = faces;
    EXPECT_EQ(once.removeDuplicates(), 0);
    QStringList sorted = faces;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(faces, sorted);
    EXPECT_EQ(List(1136)->List()->count(), faces.size());
    EXPECT_EQ(List(1138)->List()->count(), 34);
    EXPECT_FALSE(Control(page, 1092)->isVisibleTo(page));
}

TEST_F(FontPage, SizesAreKeptBetweenFiveAndFifteenHundred)
{
    const struct
    {
        const char* typed;
        const char* shown;
        qint32 height;
    } cases[] = {
        {"1600", "1500", 1500}, {"1", "5", 5}, {"abc", "5", 5}, {"12", "12", 12}, {"1500", "1500", 1500}};
    for (const auto& c : cases) {
        QLineEdit* edit = List(1138)->Edit();
        Retype(edit, QString::fromLatin1(c.typed));
        Leave();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(text->m_font.height, c.height) << c.typed;
    }
    EXPECT_EQ(List(1138)->Edit()->maxLength(), 32);
}

TEST_F(FontPage, StylesAndEffects)
{
    QListWidget* styles = List(1137)->List();
    const auto choose = [&](const char* style) {
        QListWidgetItem* item = styles->findItems(QString::fromLatin1(style), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(item).center());
    };
    choose("Regular");
    EXPECT_EQ(text->m_font.weight, LogFont::kNormal);
    EXPECT_EQ(text->m_font.italic, 0);
    choose("Italic");
    EXPECT_EQ(text->m_font.weight, LogFont::kNormal);
    EXPECT_EQ(text->m_font.italic, 1);
    choose("Bold");
    EXPECT_EQ(text->m_font.weight, LogFont::kBold);
    EXPECT_EQ(text->m_font.italic, 0);
    choose("Bold Italic");
    EXPECT_EQ(text->m_font.weight, LogFont::kBold);
    EXPECT_EQ(text->m_font.italic, 1);
    EXPECT_EQ(List(1137)->Text(), QStringLiteral("Bold Italic"));

    Click(Control<QCheckBox>(page, 1040));
    EXPECT_EQ(text->m_font.strikeOut, 1);
    Click(Control<QCheckBox>(page, 1041));
    EXPECT_EQ(text->m_font.underline, 1);
    // The size the text had is kept through the changes.
    EXPECT_EQ(text->m_font.height, 16);
}

TEST_F(FontPage, AFaceFromTheListAndTheTextColour)
{
    QListWidget* faces = List(1136)->List();
    ASSERT_GT(faces->count(), 1);
    QListWidgetItem* item = faces->item(1);
    faces->scrollToItem(item);
    QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualItemRect(item).center());
    EXPECT_EQ(List(1136)->Text(), item->text());
    EXPECT_EQ(text->m_font.faceName, item->text().left(LogFont::kLongestFaceName));

    auto* color = Control<ColorButton>(page, 1148);
    QTest::mouseClick(color, Qt::LeftButton);
    QTest::mouseClick(color->Popup()->Cell(13), Qt::LeftButton);
    EXPECT_EQ(text->m_textColor, ColorPopup::CellColor(13));
    // Its default entry keeps the colour the text has.
    QTest::mouseClick(color, Qt::LeftButton);
    QTest::mouseClick(color->Popup()->DefaultEntry(), Qt::LeftButton);
    EXPECT_EQ(text->m_textColor, ColorPopup::CellColor(13));
    EXPECT_EQ(color->Color(), ColorPopup::CellColor(13));
}

TEST_F(FontPage, TheChosenSizeIsTheSizeOnPaper)
{
    // 12 chosen on the page is a 12-point text: 12 x 100 / 72 card units
    // from the top of one line to the next, not a third more.
    QLineEdit* edit = List(1138)->Edit();
    Retype(edit, QStringLiteral("12"));
    Leave();
    EXPECT_EQ(text->m_font.height, 12);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    // A stored height shows as the size it draws at, and stays what it was
    // through a change of something else.
    text->m_font.height = -20;
    ClickAt(QPoint(400, 500));
    ClickOn(text);
    ShowTab(page);
    EXPECT_EQ(List(1138)->Text(), QStringLiteral("20"));
    Click(Control<QCheckBox>(page, 1041));
    EXPECT_EQ(std::abs(text->m_font.height), 20);
}

TEST_F(FontPage, ASizeTypedIsTakenWhenTabGoesIntoItsList)
{
    QLineEdit* edit = List(1138)->Edit();
    Retype(edit, QStringLiteral("13"));
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(List(1138)->List()->hasFocus());
    EXPECT_EQ(text->m_font.height, 13);
    EXPECT_EQ(edit->text(), QStringLiteral("13"));
    // A size of the list typed in full is taken too, and the list shows it.
    Retype(edit, QStringLiteral("24"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(text->m_font.height, 24);
    EXPECT_EQ(List(1138)->SelectedText(), QStringLiteral("24"));

    // Clicking an entry from the field, without typing, is one change.
    edit->setFocus(Qt::TabFocusReason);
    const int depth = doc.UndoDepth();
    QListWidget* sizes = List(1138)->List();
    QListWidgetItem* item = sizes->findItems(QStringLiteral("18"), Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    sizes->scrollToItem(item);
    QTest::mouseClick(sizes->viewport(), Qt::LeftButton, {}, sizes->visualItemRect(item).center());
    EXPECT_EQ(text->m_font.height, 18);
    EXPECT_EQ(doc.UndoDepth(), depth + 1);
}
