// The sheet: which pages each kind of element shows, opening the panel,
// and filling the pages without writing anything back.
#include "PanelFixture.h"

#include "dialogs/panel/CPropBlank.h"
#include "dialogs/panel/CPropLine.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "elements/CBtImage.h"
#include "elements/CCircle.h"
#include "elements/CClosedCurve.h"
#include "elements/CFreehandLine.h"
#include "elements/CLine.h"
#include "elements/CRectangle.h"
#include "elements/CShapeStar.h"
#include "elements/CText.h"
#include "platform/CommandIds.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QScrollArea>

namespace {

// The ampersand is doubled because a tab takes a single one as the mark of a shortcut key, and
// tabText returns the text with both.
const QStringList kShapePages = {QStringLiteral("Style"), QStringLiteral("Size && Pos")};

// Builds a curve from its points. The constructor gets just the first and last of them, which do
// not span the curve; for a closed one they are the same point. The rectangle is therefore set
// from the bounds of the points, and ClickOn aims at its centre. The list must not be empty.
template <class T> ElementPtr curve(QList<QPointF> points)
{
    auto e = std::make_shared<T>(points.first().toPoint(), points.last().toPoint());
    for (QPointF p : points)
        e->AddPoint(p);
    e->m_rect = e->PointBounds();
    return e;
}

} // namespace

TEST_F(PanelTest, EachKindShowsItsPagesWithTheFirstCurrent)
{
    const struct
    {
        ElementPtr element;
        QStringList pages;
    } cases[] = {
        {std::make_shared<CRectangle>(QPoint(100, 100), QPoint(200, 160)), kShapePages},
        {std::make_shared<CCircle>(QPoint(100, 100), QPoint(200, 160)), kShapePages},
        {std::make_shared<CShapeStar>(QPoint(100, 100), QPoint(200, 200)), kShapePages},
        {std::make_shared<CLine>(QPoint(100, 100), QPoint(200, 160)), {QStringLiteral("Line")}},
        {std::make_shared<CText>(QPoint(100, 100), QPoint(235, 165)),
         {QStringLiteral("Text"), QStringLiteral("Font")}},
        {curve<CFreehandLine>({{100, 100}, {150, 130}, {200, 110}}), kShapePages},
        {curve<CClosedCurve>({{100, 100}, {200, 120}, {150, 180}, {100, 100}}), kShapePages},
        {std::make_shared<CBtImage>(QPoint(100, 100), QImage(80, 60, QImage::Format_ARGB32), 400, 500, false),
         QStringList{QStringLiteral("Image")} + kShapePages},
    };
    EXPECT_EQ(TabTitles(), QStringList{QStringLiteral("Properties")});
    for (const auto& c : cases) {
        // This replaces the card's contents, so an element from an earlier case cannot lie under
        // the click.
        doc.SetElements({c.element});
        // These elements are made without Add, which would have set the section, so they are put
        // in the section the view shows before the click.
        c.element->m_section = 1;
        ClickOn(c.element);
        EXPECT_EQ(TabTitles(), c.pages) << c.element->ClassName();
        EXPECT_EQ(sheet->currentIndex(), 0);
        EXPECT_EQ(sheet->ShownPages().size(), c.pages.size());
        // Empty page space: the tips again.
        ClickAt(QPoint(400, 500));
        EXPECT_EQ(TabTitles(), QStringList{QStringLiteral("Properties")});
        // The title alone would not prove which page is there, so the page inside the tab's scroll
        // area is compared too.
        auto* area = qobject_cast<QScrollArea*>(sheet->widget(0));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->widget(), sheet->BlankPage());
    }
    // The tab shows the doubled ampersand as one.
    EXPECT_EQ(CPropShapeGeneral::Title(), QStringLiteral("Size && Pos"));
}

TEST_F(PanelTest, FillingThePagesWritesNothingBack)
{
    auto rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
    rect->m_rotation = 30;
    rect->m_lineWidth = 0; // a width the spin would not give, but a card may hold
    ClickOn(rect);
    // Add makes no undo step, so a step or a modified mark here could come just from selecting the
    // element and filling its fields.
    EXPECT_EQ(doc.UndoDepth(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Control<QLineEdit>(sheet->ShapeGeneralPage(), 1110)->text(), QStringLiteral("30"));
    EXPECT_EQ(Control<QLineEdit>(sheet->ShapePage(), 1006)->text(), QStringLiteral("0"));

    // A field that was looked at and left again changes nothing either.
    auto* width = Control<QLineEdit>(sheet->ShapeGeneralPage(), 1108);
    // The focus goes in and out without a key being pressed, so the handling of a field being left
    // runs on an unchanged text.
    width->setFocus(Qt::TabFocusReason);
    Leave();
    EXPECT_EQ(doc.UndoDepth(), 0);
}

TEST_F(PanelTest, ShowingAnElementOpensAHiddenPanelOnlyWhenAsked)
{
    QDockWidget dock;
    // The dock becomes the sheet's parent here, which gives the sheet a panel around it that can
    // be hidden.
    dock.setWidget(sheet);
    dock.hide();
    auto rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
    // Without the request to open, the pages are still chosen for the element; just the dock stays
    // hidden.
    sheet->ShowElement(*view, rect, false);
    EXPECT_TRUE(dock.isHidden());
    EXPECT_EQ(TabTitles(), kShapePages);
    sheet->ShowElement(*view, rect, true);
    EXPECT_FALSE(dock.isHidden());
    dock.setWidget(nullptr);
    // The dock is a local object and deletes its children at the end of the test. The sheet goes
    // back to the window first, or the host and the fixture would be left pointing at a deleted
    // sheet.
    sheet->setParent(window.get());
}

TEST_F(PanelTest, PagesApplyOnlyWhileTheSheetShowsThem)
{
    auto rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
    ClickOn(rect);
    // The line page keeps its values off the tabs, and its changes go nowhere.
    sheet->LinePage()->NotifyPropertiesChanged();
    EXPECT_EQ(doc.UndoDepth(), 0);
    // The same call on a page that is on a tab makes an undo step, even though no field was
    // edited.
    sheet->ShapePage()->NotifyPropertiesChanged();
    EXPECT_EQ(doc.UndoDepth(), 1);
}

TEST_F(PanelTest, UndoAndRedoOfAPanelChange)
{
    auto rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
    ClickOn(rect);
    ShowTab(sheet->ShapeGeneralPage());
    Retype(Control<QLineEdit>(sheet->ShapeGeneralPage(), 1107), QStringLiteral("300"));
    EXPECT_EQ(rect->GetRect(), CardRect(350, 100, 450, 160));
    // Each key is applied as it is typed and is a step of its own: 3, 30 and 300 from the page's
    // corner put the left edge at 53, 80 and 350. One undo therefore goes back to 80, not to 100.
    EXPECT_EQ(doc.UndoDepth(), 3);

    view->OnCommand(Cmd::EditUndo);
    // The element is looked up in the document again, so the check does not depend on undo keeping
    // the object that `rect` points to.
    EXPECT_EQ(doc.Elements().first()->GetRect(), CardRect(80, 100, 180, 160));
    // The sheet is back on its tips after an undo and no longer shows the element.
    EXPECT_EQ(TabTitles(), QStringList{QStringLiteral("Properties")});
    view->OnCommand(Cmd::EditRedo);
    EXPECT_EQ(doc.Elements().first()->GetRect(), CardRect(350, 100, 450, 160));
}

TEST_F(PanelTest, ThePanelFollowsEveryChangeOfTheElementItShows)
{
    auto rect = Add<CRectangle>(CardRect(100, 100, 200, 160));
    ClickOn(rect);
    CPropShapeGeneral* page = sheet->ShapeGeneralPage();
    ShowTab(page);
    // Reads the left edge, the top edge and the rotation as the page shows them at the moment of
    // the call.
    const auto shown = [&] {
        return QStringList{Control<QLineEdit>(page, 1107)->text(), Control<QLineEdit>(page, 1101)->text(),
                           Control<QLineEdit>(page, 1110)->text()};
    };
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    // The changes build on each other: each starts from where the one before left the element, so
    // their order matters to the positions.
    const Case cases[] = {
        {"arrow keys", [&] { QTest::keyClick(view, Qt::Key_Right); }},
        {"ten at a time", [&] { QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier); }},
        {"a drag",
         [&] {
             // The drag starts from the element's present centre, as the arrow keys have moved it.
             // At 150% zoom, 30 and 15 pixels are 20 and 10 card units.
             const QPoint from = view->CardToScreen(rect->GetRect().Center());
             QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
             QTest::mouseMove(view->viewport(), from + QPoint(30, 15));
             QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from + QPoint(30, 15));
         }},
        {"a turn", [&] { view->OnCommand(Cmd::RotateClockwise); }},
        {"centring", [&] { view->OnCommand(Cmd::CenterBoth); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->setFocus();
        const CardRect before = rect->GetRect();
        const int turned = rect->m_rotation;
        c.change();
        // If a change did nothing, the old fields would still match and the check below would pass
        // for no reason. A turn may show in the rotation alone, so either difference counts.
        ASSERT_TRUE(rect->GetRect() != before || rect->m_rotation != turned);
        // The fields count from the page's corner, so the margin is taken off the card's
        // coordinates before they are compared.
        EXPECT_EQ(shown(),
                  (QStringList{QString::number(rect->GetRect().left - CQuindleDoc::kPageMargin),
                               QString::number(rect->GetRect().top - CQuindleDoc::kPageMargin),
                               QString::number(rect->m_rotation)}));
    }
    // An Apply now writes what the element is, not where it was.
    const CardRect now = rect->GetRect();
    // The button is on the shape page while the position fields are on the general page; had those
    // kept older numbers, applying them could move the element back.
    Click(Control<QAbstractButton>(sheet->ShapePage(), 1104));
    EXPECT_EQ(rect->GetRect(), now);
}
