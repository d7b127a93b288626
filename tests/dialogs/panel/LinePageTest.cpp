// The "Line" page of a straight line.
#include "PanelFixture.h"

#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/ColorPopup.h"
#include "dialogs/controls/TrackBar.h"
#include "dialogs/controls/UpDownControl.h"
#include "dialogs/panel/CPropLine.h"
#include "elements/CLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class LinePage : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        line = Add<CLine>(CardRect(100, 100, 200, 160));
        line->m_lineWidth = 1;
        ClickOn(line);
        page = sheet->LinePage();
    }
    QLineEdit* Field(int id) { return Control<QLineEdit>(page, id); }

    std::shared_ptr<CLine> line;
    CPropLine* page = nullptr;
};

TEST_F(LinePage, FourEqualNumbersAreRefused)
{
    // Each number arrives whole, as when it is pasted.
    Paste(Field(1051), QStringLiteral("12"));
    Paste(Field(1052), QStringLiteral("12"));
    Paste(Field(1053), QStringLiteral("12"));
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(line->GetRect(), CardRect(62, 62, 62, 160));
    Paste(Field(1054), QStringLiteral("12"));
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Please don't enter same values for Left, Top, Right and Bottom.")});
    EXPECT_EQ(Field(1054)->text(), QStringLiteral("17"));
    EXPECT_EQ(line->GetRect(), CardRect(62, 62, 62, 67));
}

TEST_F(LinePage, EdgesOutOfRangeAndReversed)
{
    Paste(Field(1051), QStringLiteral("2500"));
    EXPECT_EQ(Field(1051)->text(), QStringLiteral("10"));
    EXPECT_EQ(line->GetRect().left, 60);

    // An emptied edge is 0 once it is left. Right then lies left of Left:
    // the line and the page both put them in order.
    Retype(Field(1053), QString());
    Leave();
    EXPECT_EQ(line->GetRect(), CardRect(50, 100, 60, 160));
    EXPECT_EQ(Field(1051)->text(), QStringLiteral("0"));
    EXPECT_EQ(Field(1053)->text(), QStringLiteral("10"));

    // What is not a number is refused, and the page shows the edge again.
    Paste(Field(1054), QStringLiteral("90px"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Enter an integer.")});
    EXPECT_EQ(Field(1054)->text(), QStringLiteral("110"));
    EXPECT_EQ(line->GetRect(), CardRect(50, 100, 60, 160));
}

TEST_F(LinePage, AnEdgeBeingTypedIsNotTradedWithItsOpposite)
{
    struct Case
    {
        int field;         // the edge typed into
        QString typed;     // key by key
        Qt::Key done;      // Tab leaves the field, Enter stays in it
        CardRect line;     // the line afterwards
        QStringList shown; // Left, Top, Right, Bottom afterwards
    };
    const Case cases[] = {
        // Edges count from the page's corner (the line starts at 50, 50).
        // On the way to 400 the right edge is 4 and 40, left of Left's 120:
        // the line lies in order throughout, the field keeps what is typed.
        {1053,
         QStringLiteral("400"),
         Qt::Key_Tab,
         CardRect(170, 100, 450, 160),
         {QStringLiteral("120"), QStringLiteral("50"), QStringLiteral("400"), QStringLiteral("110")}},
        {1054,
         QStringLiteral("30"),
         Qt::Key_Return,
         CardRect(170, 80, 200, 100),
         {QStringLiteral("120"), QStringLiteral("30"), QStringLiteral("150"), QStringLiteral("50")}},
        {1053,
         QStringLiteral("50"),
         Qt::Key_Tab,
         CardRect(100, 100, 170, 160),
         {QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("120"), QStringLiteral("110")}},
    };
    for (const Case& c : cases) {
        line->MoveTo(CardRect(100, 100, 200, 160));
        ClickOn(line);
        Paste(Field(1051), QStringLiteral("120"));
        QLineEdit* edge = Field(c.field);
        edge->setFocus(Qt::TabFocusReason);
        edge->selectAll();
        for (const QChar ch : c.typed) {
            QTest::keyClick(edge, ch.toLatin1());
            // Each key shows as typed; the line takes it, in order.
            EXPECT_TRUE(c.typed.startsWith(edge->text())) << edge->text().toStdString();
        }
        EXPECT_EQ(edge->text(), c.typed);
        QTest::keyClick(edge, c.done);
        EXPECT_EQ(line->GetRect(), c.line) << c.typed.toStdString();
        const QStringList shown = {Field(1051)->text(), Field(1052)->text(), Field(1053)->text(),
                                   Field(1054)->text()};
        EXPECT_EQ(shown, c.shown) << c.typed.toStdString();
        Leave();
    }
}

TEST_F(LinePage, DirectionWidthDashAndColour)
{
    EXPECT_TRUE(Control<QRadioButton>(page, 1021)->isChecked());
    const struct
    {
        int id;
        qint32 direction;
    } directions[] = {{1032, CLine::TopEdge},
                      {1033, CLine::LeftEdge},
                      {1034, CLine::DiagonalUp},
                      {1021, CLine::DiagonalDown}};
    for (const auto& d : directions) {
        Click(Control<QRadioButton>(page, d.id));
        EXPECT_EQ(line->m_direction, d.direction) << d.id;
    }
    auto* step = Control<UpDownControl>(page, 1030);
    for (int i = 0; i < 35; ++i)
        QTest::mouseClick(step->UpButton(), Qt::LeftButton);
    EXPECT_EQ(line->m_lineWidth, 30);
    for (int i = 0; i < 35; ++i)
        QTest::mouseClick(step->DownButton(), Qt::LeftButton);
    EXPECT_EQ(line->m_lineWidth, 1);
    EXPECT_EQ(Field(1029)->text(), QStringLiteral("1"));

    auto* dash = Control<QComboBox>(page, 1031);
    dash->setFocus();
    QTest::keyClick(dash, Qt::Key_End);
    EXPECT_EQ(line->m_lineStyle, 4);

    auto* color = Control<ColorButton>(page, 1149);
    QTest::mouseClick(color, Qt::LeftButton);
    QTest::mouseClick(color->Popup()->Cell(16), Qt::LeftButton);
    EXPECT_EQ(line->m_lineColor, ColorPopup::CellColor(16));
}

TEST_F(LinePage, LockTransparencyAndShadow)
{
    Click(Control<QCheckBox>(page, 1055));
    EXPECT_EQ(line->m_locked, 1);
    for (int id : {1051, 1052, 1053, 1054})
        EXPECT_FALSE(Field(id)->isEnabled()) << id;

    auto* slider = Control<TrackBar>(page, 1147);
    EXPECT_EQ(slider->maximum(), 255);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(Control<QLabel>(page, 1155)->text(), QStringLiteral("(255)"));
    EXPECT_EQ(line->m_opacity, 0);
    // Loading never goes past 250.
    ClickOn(line);
    EXPECT_EQ(slider->value(), 250);

    Click(Control<QCheckBox>(page, 1026));
    EXPECT_EQ(line->m_shadowOn, 1);
    EXPECT_EQ(Control<QCheckBox>(page, 1026)->text(), QStringLiteral("Show Shadows"));
}
