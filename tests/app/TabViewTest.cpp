// The navigation panel, clicked as a user clicks it.
#include "app/CParentView00.h"
#include "app/CTabView.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"
#include "platform/CommandIds.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Joins the panel, the pane with the section name and a command sink around one document, with no
// main window. The sink only records, so a press on a button has no effect beyond what the panel
// itself does.
class TabViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tabs.SetSectionNamePane(&m_corner);
        m_tabs.SetCommandSink([this](int id) {
            m_sent << id;
            m_sectionWhenSent << m_doc.m_currentSection;
        });
        m_tabs.resize(80, 500);
        m_corner.resize(80, 20);
    }

    // A card with an element selected on section 1.
    void selectSomething()
    {
        auto e = std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120));
        m_doc.AddElement(e);
        m_doc.Select(e);
    }

    // A press without a release, as the panel acts on the press alone.
    void press(QPoint p) { QTest::mousePress(&m_tabs, Qt::LeftButton, Qt::NoModifier, p); }
    void pressTab(int tab) { press(CTabView::TabRect(tab).center()); }
    void pressButton(CTabView::Button b) { press(CTabView::ButtonRect(b).center()); }
    // Delivers one bare event, so that a release or a double click can arrive without the press
    // that QTest would send before it.
    void send(QEvent::Type type, QPoint p)
    {
        QMouseEvent e(type, QPointF(p), m_tabs.mapToGlobal(QPointF(p)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&m_tabs, &e);
    }

    // Declared before the panel and the pane, which are built on it: it has to exist first and be
    // destroyed last.
    CQuindleDoc m_doc;
    CTabView m_tabs{m_doc};
    CParentView00 m_corner{m_doc};
    QList<int> m_sent;
    QList<int> m_sectionWhenSent;
};

} // namespace

TEST_F(TabViewTest, ClickingATabShowsItsSectionAndClearsTheSelection)
{
    selectSomething();
    int repaints = 0;
    QObject::connect(&m_doc, &CQuindleDoc::viewsUpdateRequested, [&] { ++repaints; });
    QList<int> shown;
    QObject::connect(&m_tabs, &CTabView::sectionShown, [&](int s) { shown << s; });

    pressTab(3);
    EXPECT_EQ(m_tabs.SelectedTab(), 3);
    EXPECT_EQ(m_doc.m_currentSection, 3);
    EXPECT_TRUE(m_doc.Selection().isEmpty());
    EXPECT_TRUE(m_doc.TrackerElements().isEmpty());
    // Only the selection goes; the element itself stays in the card.
    EXPECT_EQ(m_doc.Elements().size(), 1);
    EXPECT_EQ(m_corner.Text(), QStringLiteral("Inside 2"));
    // Changing the section and dropping the selection together ask for a single repaint.
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(shown, QList<int>{3});

    // Each tab differs from the one before, so every press really changes the section, backwards
    // as well as forwards.
    for (int tab : {4, 2, 1}) {
        pressTab(tab);
        EXPECT_EQ(m_doc.m_currentSection, tab);
        EXPECT_EQ(m_corner.Text(), CardLayout::SectionName(FoldQuarterSide, tab));
    }
}

TEST_F(TabViewTest, ClickingTheShownTabKeepsTheSelection)
{
    selectSomething();
    pressTab(1);
    EXPECT_EQ(m_doc.m_currentSection, 1);
    EXPECT_EQ(m_doc.Selection().size(), 1);
    EXPECT_EQ(m_doc.TrackerElements().size(), 1);
    // Section 1 is shown from the start, but the pane has no name until a tab is pressed. So
    // pressing the shown tab still fills in the name, though it keeps the selection.
    EXPECT_EQ(m_corner.Text(), QStringLiteral("Front"));
}

TEST_F(TabViewTest, APostcardHasTwoTabsAndItsBackIsSectionTwo)
{
    m_doc.SetFoldType(FoldPostcard);
    // The same tab is "Inside 1" on a quarter-fold card; the name depends on the fold as well as
    // the number.
    pressTab(2);
    EXPECT_EQ(m_doc.m_currentSection, 2);
    EXPECT_EQ(m_corner.Text(), QStringLiteral("Back"));

    // Where tabs 3 and 4 would lie is empty space: the back stays shown.
    pressTab(3);
    pressTab(4);
    EXPECT_EQ(m_tabs.SelectedTab(), 2);
    EXPECT_EQ(m_doc.m_currentSection, 2);
    EXPECT_EQ(m_corner.Text(), QStringLiteral("Back"));
    EXPECT_EQ(CTabView::TabCount(FoldPostcard), 2);
}

TEST_F(TabViewTest, TheButtonsSendTheirCommandsAndThenTheTabsSectionIsShown)
{
    // Gives the panel a selected tab other than the first, for the last check: the command there
    // moves the card to section 4, and the press must bring it back to 2.
    pressTab(2);
    const struct
    {
        CTabView::Button button;
        int command;
    } cases[] = {
        {CTabView::Button::Greeting, Cmd::PanelSelectGreeting},
        {CTabView::Button::Verse, Cmd::PanelSelectVerse},
        {CTabView::Button::Photo, Cmd::InsertPicture},
        {CTabView::Button::ChangeSize, Cmd::PanelChangeSize},
        {CTabView::Button::Email, Cmd::FileSendMail},
    };
    for (const auto& c : cases) {
        m_sent.clear();
        pressButton(c.button);
        // Exactly one command for a press, with nothing left over from the previous button.
        EXPECT_EQ(m_sent, QList<int>{c.command});
    }
    // A button's command may change the section (a verse on another page):
    // the press ends by showing the selected tab's section again.
    m_tabs.SetCommandSink([this](int) { m_doc.m_currentSection = 4; });
    pressButton(CTabView::Button::Verse);
    EXPECT_EQ(m_doc.m_currentSection, 2);
    EXPECT_EQ(m_corner.Text(), QStringLiteral("Inside 1"));
}

TEST_F(TabViewTest, OnlyThePressCounts)
{
    selectSomething();
    const QPoint tab3 = CTabView::TabRect(3).center();
    const QPoint photo = CTabView::ButtonRect(CTabView::Button::Photo).center();
    for (QEvent::Type type : {QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        send(type, tab3);
        send(type, photo);
    }
    EXPECT_TRUE(m_sent.isEmpty());
    EXPECT_EQ(m_doc.m_currentSection, 1);
    EXPECT_EQ(m_doc.Selection().size(), 1);
    // 0 means that the pane was never given a section, so neither event got as far as showing a
    // tab.
    EXPECT_EQ(m_corner.Section(), 0);

    // A double click on a button, as the window system delivers it, sends the
    // command once, from its first press.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        send(type, photo);
    // Four events, one command: the double click that follows the first press adds no second
    // picture.
    EXPECT_EQ(m_sent, QList<int>{Cmd::InsertPicture});
}

TEST_F(TabViewTest, TheHandIsShownOverTheButtonsOnly)
{
    m_tabs.show();
    QTest::mouseMove(&m_tabs, CTabView::ButtonRect(CTabView::Button::Greeting).center());
    EXPECT_EQ(m_tabs.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&m_tabs, CTabView::TabRect(1).center());
    EXPECT_EQ(m_tabs.cursor().shape(), Qt::ArrowCursor);
    // Back to a button after the tab, so the hand must return and not just be there at the start.
    QTest::mouseMove(&m_tabs, CTabView::ButtonRect(CTabView::Button::Email).center());
    EXPECT_EQ(m_tabs.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(TabViewTest, ThePanelsPicture)
{
    m_doc.SetFoldType(FoldPostcard);
    // Selects the postcard's back, so tab 1 is the one drawn with the plain outline.
    pressTab(2);
    QImage image(80, 460, QImage::Format_ARGB32);
    // Paints the panel straight into the image, without showing it on a screen.
    m_tabs.render(&image);
    // QColor made from a pixel value ignores its alpha, so only red, green and blue are compared.
    const auto at = [&](QPoint p) { return QColor(image.pixel(p)); };
    EXPECT_EQ(at(QPoint(79, 5)), QColor(192, 250, 250));                 // the panel
    EXPECT_EQ(at(QPoint(12, 80)), QColor(255, 128, 0));                  // the selected tab's outline
    EXPECT_EQ(at(QPoint(12, 10)), QColor(192, 192, 192));                // another tab's outline
    EXPECT_EQ(at(CTabView::TabRect(3).center()), QColor(192, 250, 250)); // no third tab on a postcard
    EXPECT_EQ(at(QPoint(4, 297)), QColor(160, 190, 244));                // "Select Greeting"
    EXPECT_EQ(at(QPoint(4, 347)), QColor(255, 255, 128));                // "Add Your Own Photo"
    EXPECT_EQ(at(QPoint(2, 300)), QColor(128, 128, 128));                // a button's outline
    EXPECT_EQ(at(QPoint(77, 312)), QColor(128, 128, 128));
    // Says only that something is drawn over the panel's colour here, not what.
    EXPECT_NE(at(CTabView::ButtonRect(CTabView::Button::Email).center()), QColor(192, 250, 250));
}
