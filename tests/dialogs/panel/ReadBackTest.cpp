// What the pages and the edit commands make, a card keeps: the farthest
// values they let through, saved and read back, give the same file again.
#include "PanelFixture.h"
#include "SampleCards.h"

#include "dialogs/panel/CPropLine.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "document/CardEditing.h"
#include "document/CardFile.h"
#include "elements/CLine.h"
#include "elements/CRectangle.h"

#include <QBuffer>
#include <QPushButton>

namespace {

// The using lines make protected members of the fixture public, because the lambdas in the table
// are not members of this class and reach the controls, the card and the sheet through a ReadBack
// reference.
class ReadBack : public PanelTest, public ::testing::WithParamInterface<int>
{
public:
    using PanelTest::Control;
    using PanelTest::doc;
    using PanelTest::sheet;

    void SetUp() override
    {
        PanelTest::SetUp();
        rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
        line = Add<CLine>(CardRect(100, 300, 200, 360));
    }

    // Types `text` into a field of the "Size && Pos" page and leaves it.
    void TypeOnSizePage(int id, const QString& text)
    {
        // The click comes first: selecting the element puts its pages on the tabs, and ShowTab
        // fails for a page that is on none.
        ClickOn(rect);
        ShowTab(sheet->ShapeGeneralPage());
        Retype(Control<QLineEdit>(sheet->ShapeGeneralPage(), id), text);
        Leave();
    }
    // Types a border width and presses "Apply", on the page of `e`.
    void TypeWidth(const ElementPtr& e, const QString& text)
    {
        ClickOn(e);
        const bool isLine = e == line;
        QWidget* page = isLine ? static_cast<QWidget*>(sheet->LinePage()) : sheet->ShapePage();
        ShowTab(page);
        Retype(Control<QLineEdit>(page, isLine ? 1029 : 1006), text);
        Click(Control<QPushButton>(page, isLine ? 1105 : 1104));
    }

    // The card saved, read back and saved again.
    QByteArray SavedAgain() const
    {
        QBuffer file;
        // setData does nothing on an open buffer, so it has to come before open.
        file.setData(SampleCards::CardBytes(doc));
        file.open(QIODevice::ReadOnly);
        CQuindleDoc back;
        EXPECT_TRUE(CardFile::ReadStream(file, back).done());
        return SampleCards::CardBytes(back);
    }

    std::shared_ptr<CRectangle> rect;
    std::shared_ptr<CLine> line;
};

// `made` is checked besides the saved bytes, since a value that never reached the element would
// leave an ordinary card, which survives a save just as well.
struct Case
{
    const char* what;
    std::function<void(ReadBack&)> make;
    std::function<bool(ReadBack&)> made; // the card got the value asked for
};

const Case kCases[] = {
    {"a rotation of 450 typed", [](ReadBack& t) { t.TypeOnSizePage(1110, QStringLiteral("450")); },
     [](ReadBack& t) { return t.rect->m_rotation == 450; }},
    {"-405 typed", [](ReadBack& t) { t.TypeOnSizePage(1110, QStringLiteral("-405")); },
     [](ReadBack& t) { return t.rect->m_rotation == -405; }},
    {"1000 typed", [](ReadBack& t) { t.TypeOnSizePage(1110, QStringLiteral("1000")); },
     [](ReadBack& t) { return t.rect->m_rotation == 1000; }},
    {"-999 typed", [](ReadBack& t) { t.TypeOnSizePage(1110, QStringLiteral("-999")); },
     [](ReadBack& t) { return t.rect->m_rotation == -999; }},
    {"-999 turned once more by the menu",
     [](ReadBack& t) {
         t.TypeOnSizePage(1110, QStringLiteral("-999"));
         // -999 - 45 is -1044; the result expected below is one full turn higher, -1044 + 360 =
         // -684.
         CardEditing::Rotate(t.doc, -45);
     },
     [](ReadBack& t) { return t.rect->m_rotation == -684; }},
    {"a border of 9000 typed", [](ReadBack& t) { t.TypeWidth(t.rect, QStringLiteral("9000")); },
     [](ReadBack& t) {
         // The 9000 is cut to 2500, and the field is read too, so the page and the element have to
         // agree on the cut value.
         return t.rect->m_lineWidth == 2500 &&
                t.Control<QLineEdit>(t.sheet->ShapePage(), 1006)->text() == QStringLiteral("2500");
     }},
    {"a border of -3 typed", [](ReadBack& t) { t.TypeWidth(t.rect, QStringLiteral("-3")); },
     [](ReadBack& t) { return t.rect->m_lineWidth == 0; }},
    {"a line of 9000 typed", [](ReadBack& t) { t.TypeWidth(t.line, QStringLiteral("9000")); },
     [](ReadBack& t) { return t.line->m_lineWidth == 2500; }},
    {"the widest box at the farthest left",
     [](ReadBack& t) {
         // The page's corner lies 50 units in on the card, so a left of 2000 and a width of 2000
         // put the right edge at 50 + 2000 + 2000 = 4050.
         t.TypeOnSizePage(1107, QStringLiteral("2000"));
         t.TypeOnSizePage(1108, QStringLiteral("2000"));
     },
     [](ReadBack& t) { return t.rect->GetRect().right == 4050; }}, // from the page's corner
};

} // namespace

TEST_P(ReadBack, TheFarthestValuesThePagesAndCommandsMakeSurviveASave)
{
    const Case& c = kCases[GetParam()];
    SCOPED_TRACE(c.what);
    c.make(*this);
    EXPECT_TRUE(c.made(*this));
    EXPECT_EQ(SavedAgain(), SampleCards::CardBytes(doc));
}

// Range leaves out its end, so the indices stop at the last row, and a row added to the table is
// run without a change here.
INSTANTIATE_TEST_SUITE_P(Panel, ReadBack, ::testing::Range(0, int(std::size(kCases))));
