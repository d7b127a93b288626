/*
 * Draws the card's side panel and turns presses on it into commands or a change of section.
 * TabRect and ButtonRect give the fixed places for both painting and hit testing, so what is drawn
 * and what answers a press agree. A button press goes out through m_send and a tab press changes
 * m_selectedTab; both then reach showSelectedSection, which brings the card, the corner pane and
 * listeners into line with m_selectedTab. The card may be destroyed first, so m_doc is tested
 * before use.
 */
#include "app/CTabView.h"

#include "app/CParentView00.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "platform/CommandIds.h"
#include "resources/Resources.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Rectangles as (left, top, right, bottom), right and bottom outside.
QRect fromEdges(int left, int top, int right, int bottom)
{
    // Edges 12 and 57 give a width of 45 whose last pixel is 56.
    return QRect(left, top, right - left, bottom - top);
}

const QColor kPanel(192, 250, 250);
const QColor kSelectedOutline(255, 128, 0);
const QColor kTabOutline(192, 192, 192);
const QColor kButtonFill(160, 190, 244);
const QColor kPhotoButtonFill(255, 255, 128);
const QColor kButtonOutline(128, 128, 128);

// The tab names sit under the tabs, in this band across the panel.
constexpr int kNameLeft = 5;
constexpr int kNameRight = 70;
constexpr int kNameHeight = 20;

QString labelOf(CTabView::Button b)
{
    switch (b) {
    case CTabView::Button::Greeting:
        return QStringLiteral("Select Greeting");
    case CTabView::Button::Verse:
        return QStringLiteral("Select Verse");
    case CTabView::Button::Photo:
        return QStringLiteral("Add Your\n Own Photo");
    case CTabView::Button::ChangeSize:
        return QStringLiteral("Change Size\n && Fold Type");
    case CTabView::Button::Email:
        // This button is painted as a picture and has no text.
        break;
    }
    return QString();
}

// The font the panel writes with: Arial, 14 pixels from the top of its
// accents to the bottom of its descenders. An em of 11 pixels keeps the
// longest label, "Select Greeting", inside its 76-pixel button.
QFont panelFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace

CTabView::CTabView(CQuindleDoc& doc, QWidget* parent) : QWidget(parent), m_doc(&doc)
{
    // The hand cursor has to follow the mouse with no button down.
    setMouseTracking(true);
    const int bitmaps[4] = {Resources::kTabFront, Resources::kTabInside1, Resources::kTabInside2,
                            Resources::kTabBack};
    for (int i = 0; i < 4; ++i)
        m_thumbnails[i] = Resources::Bitmap(bitmaps[i], TabRect(i + 1).size());
    // Pictures are fetched once, at the size of their places, so painting does not load or scale
    // them.
    m_emailPicture = Resources::Bitmap(Resources::kEmailButton, ButtonRect(Button::Email).size());
    // The tab names follow the card's layout.
    connect(&doc, &CQuindleDoc::viewsUpdateRequested, this, [this] { update(); });
}

// Tabs count from 1: squares of 45 pixels, 70 apart. Other numbers give an empty rectangle, which
// contains no point.
QRect CTabView::TabRect(int tab)
{
    switch (tab) {
    case 1:
        return fromEdges(12, 10, 57, 55);
    case 2:
        return fromEdges(12, 80, 57, 125);
    case 3:
        return fromEdges(12, 150, 57, 195);
    case 4:
        return fromEdges(12, 220, 57, 265);
    default:
        return QRect();
    }
}

QRect CTabView::ButtonRect(Button button)
{
    switch (button) {
    case Button::Greeting:
        return fromEdges(2, 295, 78, 315);
    case Button::Verse:
        return fromEdges(2, 320, 78, 340);
    case Button::Photo:
        return fromEdges(2, 345, 78, 380);
    case Button::ChangeSize:
        return fromEdges(2, 385, 78, 420);
    case Button::Email:
        return fromEdges(2, 425, 78, 450);
    }
    return QRect();
}

// The Photo and Email buttons send general commands, the other three commands of the panel's own.
int CTabView::CommandOf(Button button)
{
    switch (button) {
    case Button::Greeting:
        return Cmd::PanelSelectGreeting;
    case Button::Verse:
        return Cmd::PanelSelectVerse;
    case Button::Photo:
        return Cmd::InsertPicture;
    case Button::ChangeSize:
        return Cmd::PanelChangeSize;
    case Button::Email:
        return Cmd::FileSendMail;
    }
    return 0;
}

int CTabView::TabCount(int foldType)
{
    return CardLayout::SectionCount(foldType);
}

std::optional<CTabView::Button> CTabView::buttonAt(QPoint p) const
{
    // The order a press is looked up in.
    for (Button b : {Button::Verse, Button::Greeting, Button::ChangeSize, Button::Photo, Button::Email}) {
        // The button rectangles do not overlap, so the order does not affect which one is found.
        if (ButtonRect(b).contains(p))
            return b;
    }
    return std::nullopt;
}

// 0 means no tab, which lets the caller use the result as a condition. Tabs the fold does not have
// are not tested, so a press on their empty places selects nothing.
int CTabView::tabAt(QPoint p) const
{
    const int tabs = m_doc ? TabCount(m_doc->FoldType()) : 4;
    for (int tab = 1; tab <= tabs; ++tab) {
        if (TabRect(tab).contains(p))
            return tab;
    }
    return 0;
}

void CTabView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kPanel);
    p.setFont(panelFont());
    p.setBrush(Qt::NoBrush);

    const int fold = m_doc ? m_doc->FoldType() : FoldQuarterSide;
    const int tabs = TabCount(fold);
    for (int tab = 1; tab <= tabs; ++tab) {
        const QRect r = TabRect(tab);
        if (!m_thumbnails[tab - 1].isNull())
            p.drawPixmap(r, m_thumbnails[tab - 1]);
        if (tab == m_selectedTab)
            p.setPen(QPen(kSelectedOutline, 2));
        else
            p.setPen(QPen(kTabOutline, 1));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size;
        // the shrinking keeps that outline within the tab.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        // Both corners are inclusive: under tab 1, whose last row is 54, the band covers rows 55
        // to 74 and columns 5 to 69.
        const QRect name(QPoint(kNameLeft, r.bottom() + 1), QPoint(kNameRight - 1, r.bottom() + kNameHeight));
        // A name wider than the band runs over its edges and is not cut off.
        p.drawText(name, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                   CardLayout::SectionName(fold, tab));
    }

    for (Button b : {Button::Greeting, Button::Verse, Button::Photo, Button::ChangeSize}) {
        const QRect r = ButtonRect(b);
        p.fillRect(r, b == Button::Photo ? kPhotoButtonFill : kButtonFill);
        p.setPen(QPen(kButtonOutline, 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        // "&&" in a label shows as one ampersand.
        p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, labelOf(b));
    }
    if (!m_emailPicture.isNull())
        p.drawPixmap(ButtonRect(Button::Email), m_emailPicture);
}

void CTabView::mouseMoveEvent(QMouseEvent* event)
{
    if (buttonAt(event->position().toPoint()))
        setCursor(Resources::HandCursor());
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CTabView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (const auto button = buttonAt(pos)) {
        // The command may close the card and this panel with it.
        QPointer<CTabView> self(this);
        if (m_send)
            m_send(CommandOf(*button));
        // Once the panel is deleted no member may be touched, not even by the base class call
        // below.
        if (!self)
            return;
    } else if (const int tab = tabAt(pos)) {
        // Only recorded here; the card changes in showSelectedSection.
        m_selectedTab = tab;
    }
    // Whatever was pressed, even empty space: show the selected tab's section.
    showSelectedSection();
    QWidget::mousePressEvent(event);
}

void CTabView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default handler passes a double click on as another press, which would send a button's
    // command a second time.
    event->accept();
}

void CTabView::showSelectedSection()
{
    // A card already on this section keeps its selection and is not redrawn.
    if (m_doc && m_doc->m_currentSection != m_selectedTab) {
        if (m_showSection) {
            // An installed handler takes over the whole switch, including the steps of the other
            // branch.
            m_showSection(m_selectedTab);
        } else {
            // Cleared while m_currentSection still names the old section; the views are told last,
            // when both are up to date.
            m_doc->ClearSelection();
            m_doc->m_currentSection = m_selectedTab;
            m_doc->UpdateAllViews();
        }
    }
    if (m_corner)
        m_corner->SetSection(m_selectedTab);
    update();
    // Sent after a press even when the section stayed the same, so receivers must accept repeats.
    Q_EMIT sectionShown(m_selectedTab);
}
