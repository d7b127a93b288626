// The properties panel with several cards open, driven as a user drives it:
// a click on a text, the panel's buttons and tabs, another card window
// brought forward between the edits. The panel writes into the active card
// only, and switching its tabs never takes the keyboard into another card.
#include "AppFixture.h"

#include "app/CChildFrame.h"
#include "dialogs/controls/SimpleCombo.h"
#include "dialogs/panel/CFontPage.h"
#include "dialogs/panel/CModelessPropSheet.h"
#include "dialogs/panel/CPropFrame.h"
#include "dialogs/panel/CPropText.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CText.h"
#include "platform/ProgramFolder.h"
#include "tests/common/TestSupport.h"
#include "view/CQuindleView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Shipped templates of several layouts, copied as the user's own cards.
const char* const kTemplates[] = {"Birthday Cake", "Birthday Balloons", "Christmas Tree", "Thank You Note"};

} // namespace

class PanelBinding : public AppFixture
{
protected:
    // Opens `count` cards, copies of shipped templates, as the command line
    // `greeting a.mrtc b.mrtc ...` does.
    void StartWithCards(int count)
    {
        const QString folder = TestSupport::FreshFolder(QStringLiteral("panel-binding"));
        QStringList cards;
        for (int i = 0; i < count; ++i) {
            const QString from = ProgramFile(QStringLiteral("/Templates/%1.mrtt").arg(kTemplates[i]));
            const QString to = QDir(folder).filePath(QStringLiteral("card%1.mrtc").arg(i + 1));
            ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
            cards << to;
        }
        Start(CommandLine::Parse(cards));
        ASSERT_EQ(Frame().ChildFrames().size(), count);
        Frame().show();
        QApplication::setActiveWindow(&Frame());
        Settle();
        m_sheet = qobject_cast<CModelessPropSheet*>(Frame().PropertiesBar()->Sheet());
        ASSERT_NE(m_sheet, nullptr);
    }

    CQuindleView* ActiveView() const
    {
        CChildFrame* child = Frame().ActiveChild();
        return child ? qobject_cast<CQuindleView*>(child->DesignView()) : nullptr;
    }

    // Brings a card window forward, as a click on its title or the Window
    // menu does.
    void Activate(CChildFrame* child)
    {
        Frame().MdiArea()->setActiveSubWindow(child);
        child->ActivateDesignView();
        Settle();
    }

    // Clicks the first text of the section shown; returns it.
    std::shared_ptr<CText> ClickFirstText()
    {
        CQuindleView* view = ActiveView();
        CQuindleDoc& doc = view->Document();
        for (const ElementPtr& e : doc.Elements()) {
            auto text = std::dynamic_pointer_cast<CText>(e);
            if (!text || e->m_section != doc.m_currentSection)
                continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->CardToScreen(e->GetRect().Center()));
            Settle();
            if (doc.SelectedCount() == 1 && doc.Selection().first() == e)
                return text;
        }
        return nullptr;
    }

    void ClickTab(int index)
    {
        QTabBar* bar = m_sheet->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        Settle();
    }

    template <class T> T* Control(QWidget* page, const char* id) const
    {
        return page->findChild<T*>(QString::fromLatin1(id));
    }

    CModelessPropSheet* m_sheet = nullptr;
};

TEST_F(PanelBinding, ApplyThenAnotherTabStaysOnTheCardShownWithThreeCards)
{
    StartWithCards(3);
    CChildFrame* card = Frame().ActiveChild();
    const std::shared_ptr<CText> text = ClickFirstText();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(m_sheet->tabText(0), CPropText::Title());

    auto* apply = Control<QPushButton>(m_sheet->TextPage(), "1106");
    ASSERT_NE(apply, nullptr);
    // A click gives the button the keyboard; hiding its page used to pass
    // the keyboard on to a widget of another card window, which then came
    // forward in the middle of the tab switch.
    apply->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(apply, Qt::LeftButton);
    Settle();
    ClickTab(1);

    EXPECT_EQ(Frame().ActiveChild(), card);
    EXPECT_EQ(m_sheet->currentIndex(), 1);
    EXPECT_EQ(m_sheet->tabText(1), CFontPage::Title());
    QWidget* focus = QApplication::focusWidget();
    for (CChildFrame* other : Frame().ChildFrames()) {
        if (other == card)
            continue;
        EXPECT_FALSE(focus && other->isAncestorOf(focus)) << other->Title().toStdString();
        EXPECT_FALSE(other->Document()->IsModified()) << other->Title().toStdString();
    }
}

TEST_F(PanelBinding, EditsBetweenWindowSwitchesLandOnTheActiveCardOnly)
{
    StartWithCards(4);
    const QList<CChildFrame*> cards = Frame().ChildFrames();
    // Every card's files as they were: the cards nobody edits must stay so.
    QHash<CQuindleDoc*, QByteArray> saved;
    for (CChildFrame* c : cards)
        saved.insert(c->Document(), CardFile::EncodeElements(c->Document()->Elements()));

    for (int round = 0; round < 2; ++round) {
        for (CChildFrame* card : cards) {
            Activate(card);
            CQuindleDoc* doc = card->Document();
            const bool wasModified = doc->IsModified();
            const std::shared_ptr<CText> text = ClickFirstText();
            ASSERT_NE(text, nullptr) << card->Title().toStdString();

            // Text page: right alignment, then Apply.
            ClickTab(0);
            auto* right = Control<QRadioButton>(m_sheet->TextPage(), "1020");
            ASSERT_NE(right, nullptr);
            QTest::mouseClick(right, Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>(m_sheet->TextPage(), "1106"), Qt::LeftButton);
            Settle();
            EXPECT_EQ(text->m_textAlignH, 2) << card->Title().toStdString();

            // Another card comes forward and goes back between two edits.
            Activate(cards[(cards.indexOf(card) + 1) % cards.size()]);
            Activate(card);
            ASSERT_EQ(ActiveView()->Document().SelectedCount(), 1);

            // Font page: a size typed and the field left.
            ClickTab(1);
            ASSERT_EQ(m_sheet->tabText(1), CFontPage::Title());
            auto* size = Control<SimpleCombo>(m_sheet->FontPage(), "1138");
            ASSERT_NE(size, nullptr);
            size->Edit()->setFocus(Qt::MouseFocusReason);
            size->Edit()->selectAll();
            QTest::keyClicks(size->Edit(), QStringLiteral("31"));
            QTest::mouseClick(Control<QPushButton>(m_sheet->FontPage(), "1106"), Qt::LeftButton);
            Settle();
            EXPECT_EQ(text->m_font.height, 31) << card->Title().toStdString();
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(Frame().ActiveChild(), card);

            for (CChildFrame* other : cards) {
                if (other == card || other->Document()->IsModified())
                    continue;
                EXPECT_EQ(CardFile::EncodeElements(other->Document()->Elements()),
                          saved.value(other->Document()))
                    << other->Title().toStdString() << " changed while " << card->Title().toStdString()
                    << " was edited";
            }
            Q_UNUSED(wasModified);
        }
    }
}

TEST_F(PanelBinding, PagesFilledFromOneCardNeverWriteIntoAnother)
{
    StartWithCards(2);
    const QList<CChildFrame*> cards = Frame().ChildFrames();
    // A text selected on each card; the panel shows the first card's.
    Activate(cards[1]);
    ASSERT_NE(ClickFirstText(), nullptr);
    Activate(cards[0]);
    const std::shared_ptr<CText> first = ClickFirstText();
    ASSERT_NE(first, nullptr);
    const QByteArray before = CardFile::EncodeElements(cards[1]->Document()->Elements());
    cards[1]->Document()->SetModifiedFlag(false);

    // The second card comes forward; before the panel has shown its text,
    // the pages (still the first card's) report a change.
    Frame().MdiArea()->setActiveSubWindow(cards[1]);
    m_sheet->TextPage()->NotifyPropertiesChanged();
    m_sheet->FontPage()->NotifyPropertiesChanged();
    EXPECT_EQ(CardFile::EncodeElements(cards[1]->Document()->Elements()), before);
    EXPECT_FALSE(cards[1]->Document()->IsModified());

    // Then the panel shows the second card's text, and writes into it.
    Settle();
    ASSERT_EQ(m_sheet->tabText(0), CPropText::Title());
    auto* right = Control<QRadioButton>(m_sheet->TextPage(), "1020");
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_TRUE(cards[1]->Document()->IsModified());
    EXPECT_EQ(std::static_pointer_cast<CText>(cards[1]->Document()->Selection().first())->m_textAlignH, 2);
    EXPECT_NE(first->m_textAlignH, 2);

    // Its card gone, the panel shows nothing and sends nothing.
    for (CChildFrame* card : cards) {
        card->Document()->SetModifiedFlag(false);
        card->CloseWithoutAsking();
        Settle();
    }
    EXPECT_EQ(m_sheet->tabText(0), QStringLiteral("Properties"));
    EXPECT_EQ(m_sheet->BoundView(), nullptr);
    m_sheet->TextPage()->NotifyPropertiesChanged();
}
