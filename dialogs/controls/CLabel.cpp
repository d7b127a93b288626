/*
 * Implements a text label whose setters can be chained and which can flash, act as a link, draw
 * relief or rotated text and fill itself with a gradient. Setters store a value and call changed,
 * which requests a new layout and a repaint; paintEvent then draws frame, background, text and
 * focus mark in that order. Mouse and keyboard both reach Activate, which either notifies the
 * parent or opens the link. Flashing runs on an alarm that setFlash creates on first use and that
 * flips m_flashOff, which the drawing methods read.
 */
#include "dialogs/controls/CLabel.h"

#include "platform/Alarm.h"
#include "platform/Clock.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
constexpr std::chrono::milliseconds kFlashPhase(500);
// Upper limit on the strips a gradient is drawn with, however wide the label is.
constexpr int kMostGradientBands = 100;
} // namespace

CLabel::CLabel(QWidget* parent) : CLabel(QString(), parent) {}

// The label keeps its own copies of the font and colours, taken at construction; painting and
// measuring use m_font, not the widget's font.
CLabel::CLabel(const QString& text, QWidget* parent)
    : QFrame(parent), m_text(text), m_textColor(QApplication::palette().color(QPalette::WindowText)),
      m_bkColor(QApplication::palette().color(QPalette::Button)), m_font(font())
{
}

CLabel::~CLabel() = default;

void CLabel::changed()
{
    // A different text, font or frame can change the size hint, so the layout is told before the
    // repaint.
    updateGeometry();
    update();
    // A transparent label shows its parent through it.
    if (m_transparent && parentWidget())
        parentWidget()->update(geometry());
}

CLabel& CLabel::SetBkColor(const QColor& colour, const QColor& colour2, bool gradient)
{
    m_bkColor = colour;
    // Without a valid second colour both ends are equal, and drawBackground then paints a plain
    // fill even if a gradient was asked for.
    m_bkColor2 = colour2.isValid() ? colour2 : colour;
    m_gradient = gradient;
    changed();
    return *this;
}

CLabel& CLabel::SetTextColor(const QColor& colour)
{
    m_textColor = colour;
    changed();
    return *this;
}

CLabel& CLabel::SetText(const QString& text)
{
    m_text = text;
    changed();
    return *this;
}

CLabel& CLabel::SetFontBold(bool bold)
{
    m_font.setBold(bold);
    changed();
    return *this;
}

CLabel& CLabel::SetFontName(const QString& name, int /*charSet*/)
{
    // Qt picks the character set from the text itself.
    m_font.setFamily(name);
    changed();
    return *this;
}

CLabel& CLabel::SetFontUnderline(bool underline)
{
    m_font.setUnderline(underline);
    changed();
    return *this;
}

CLabel& CLabel::SetFontItalic(bool italic)
{
    m_font.setItalic(italic);
    changed();
    return *this;
}

CLabel& CLabel::SetFontSize(int points)
{
    // Zero and negative sizes are ignored, since Qt accepts only positive point sizes.
    if (points > 0)
        m_font.setPointSize(points);
    changed();
    return *this;
}

CLabel& CLabel::SetSunken(bool sunken)
{
    m_sunken = sunken;
    // Sunken takes precedence over the border. Turning it off brings back the box if SetBorder
    // asked for one in the meantime.
    setFrameStyle(m_sunken ? (QFrame::Panel | QFrame::Sunken) : (m_border ? QFrame::Box : QFrame::NoFrame));
    changed();
    return *this;
}

CLabel& CLabel::SetBorder(bool border)
{
    m_border = border;
    if (!m_sunken)
        setFrameStyle(m_border ? QFrame::Box : QFrame::NoFrame);
    changed();
    return *this;
}

CLabel& CLabel::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    changed();
    return *this;
}

// There is one mode and one alarm for both kinds of flashing, so starting one kind replaces the
// other and stopping either stops both.
void CLabel::setFlash(FlashMode mode, bool on)
{
    if (on) {
        m_flashMode = mode;
        // Connected only on creation; connecting on each call would flip the phase several times
        // per ring.
        if (!m_flashAlarm) {
            m_flashAlarm = Clock::current().NewAlarm();
            // Each phase sets the alarm for the next.
            connect(m_flashAlarm.get(), &Alarm::rang, this, [this] {
                m_flashOff = !m_flashOff;
                update();
                m_flashAlarm->Start(kFlashPhase);
            });
        }
        m_flashAlarm->Start(kFlashPhase);
    } else {
        m_flashMode = FlashMode::None;
        // Resetting the phase makes sure the label does not stay in its hidden half after flashing
        // stops.
        m_flashOff = false;
        if (m_flashAlarm)
            m_flashAlarm->Stop();
    }
    changed();
}

CLabel& CLabel::FlashText(bool on)
{
    setFlash(FlashMode::Text, on);
    return *this;
}

CLabel& CLabel::FlashBackground(bool on)
{
    setFlash(FlashMode::Background, on);
    return *this;
}

void CLabel::updateCursor()
{
    if (m_linkCursor)
        setCursor(*m_linkCursor);
    else
        unsetCursor();
}

CLabel& CLabel::SetLink(bool link, bool notifyParent)
{
    // SetLink and SetMailLink write the same two fields, so the later call decides, and passing
    // false to either removes both kinds of link.
    m_linkMode = link ? LinkMode::Web : LinkMode::None;
    m_notify = notifyParent;
    changed();
    return *this;
}

CLabel& CLabel::SetMailLink(bool link, bool notifyParent)
{
    m_linkMode = link ? LinkMode::Mail : LinkMode::None;
    m_notify = notifyParent;
    changed();
    return *this;
}

CLabel& CLabel::SetLinkCursor(const QCursor& cursor)
{
    m_linkCursor = cursor;
    updateCursor();
    return *this;
}

CLabel& CLabel::SetText3D(bool on, bool raisedDownRight)
{
    m_text3D = on;
    m_raisedDownRight = raisedDownRight;
    changed();
    return *this;
}

CLabel& CLabel::SetRotationAngle(int degrees, bool fromCentre)
{
    m_rotation = degrees;
    m_rotateFromCentre = fromCentre;
    changed();
    return *this;
}

CLabel& CLabel::SetText3DHiColor(const QColor& colour)
{
    m_hiColor = colour;
    changed();
    return *this;
}

CLabel& CLabel::SetLabelFont(const QFont& font)
{
    m_font = font;
    changed();
    return *this;
}

CLabel& CLabel::SetLinkAddress(const QString& address)
{
    // The address is not drawn, so no repaint is needed.
    m_linkAddress = address;
    return *this;
}

CLabel& CLabel::SetAlign(Align align)
{
    m_align = align;
    changed();
    return *this;
}

CLabel& CLabel::SetCenterImage(bool on)
{
    m_centerImage = on;
    changed();
    return *this;
}

// A mail link is built from the label's text and ignores the address set by SetLinkAddress. A web
// link uses that address and falls back to the text when it is empty.
QString CLabel::ClickTarget() const
{
    if (m_linkMode == LinkMode::Mail)
        return QStringLiteral("mailto:") + m_text;
    return m_linkAddress.isEmpty() ? m_text : m_linkAddress;
}

QSize CLabel::sizeHint() const
{
    const QFontMetrics fm(m_font);
    // An empty label is measured as a single space so that it keeps the height of one line.
    const QSize text = fm.size(0, m_text.isEmpty() ? QStringLiteral(" ") : m_text);
    const int f = 2 * frameWidth();
    return QSize(text.width() + f + 4, text.height() + f + 2);
}

bool CLabel::hasHeightForWidth() const
{
    // Height depends on width only where text can wrap: not for unwrapped, rotated or vertically
    // centred labels.
    return m_align != Align::LeftNoWrap && m_rotation == 0 && !m_centerImage;
}

int CLabel::heightForWidth(int width) const
{
    const int f = 2 * frameWidth();
    // The huge height leaves the wrapped text unrestricted downwards, and the width never drops
    // below 1. With a frame 1 pixel wide and a label width of 100, the text wraps at 98, and 32
    // pixels of text give a height of 36.
    const QRect room(0, 0, std::max(1, width - f), 100000);
    const QRect used = QFontMetrics(m_font).boundingRect(room, Qt::TextWordWrap | Qt::TextExpandTabs, m_text);
    return used.height() + f + 2;
}

void CLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    // A plain label does not consume the click; the base class handles it.
    if (!Activate())
        QFrame::mousePressEvent(event);
}

// Returns whether the label did something, so that the caller can pass an unused event on.
// Notification comes first: with m_notify set the link is not opened here, and the receiver
// decides what to do.
bool CLabel::Activate()
{
    if (m_notify) {
        // The object name doubles as the numeric id; a name that is not a number is sent as 0.
        Q_EMIT notified(kLinkNotifyCode, objectName().toInt());
        return true;
    }
    if (m_linkMode != LinkMode::None) {
        // A link the desktop cannot open fails quietly.
        ShellOpen(ClickTarget());
        return true;
    }
    return false;
}

void CLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Auto-repeat is excluded so that holding a key down does not open the link again and again.
    // The order matters too: Activate comes last because it has side effects.
    if (m_keyboard && press && !event->isAutoRepeat() && Activate())
        return;
    QFrame::keyPressEvent(event);
}

CLabel& CLabel::SetKeyboardActivation(bool on)
{
    m_keyboard = on;
    // Without a focus policy the label would not receive key presses, so the flag and the policy
    // change together.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    changed();
    return *this;
}

void CLabel::drawBackground(QPainter& p) const
{
    const QRect r = contentsRect();
    QColor first = m_bkColor;
    QColor second = m_bkColor2;
    if (m_flashMode == FlashMode::Background && m_flashOff) {
        // The off phase shows the plain face of a dialog.
        first = second = palette().color(QPalette::Button);
    }
    if (!m_gradient || first == second) {
        p.fillRect(r, first);
        return;
    }
    // Vertical bands from the first colour on the left to the second on the
    // right; never more bands than there are pixels.
    const int bands = std::max(1, std::min(kMostGradientBands, r.width()));
    for (int i = 0; i < bands; ++i) {
        // Each band ends where the next begins because both edges come from the same integer
        // formula, so rounding leaves no gaps. At 250 pixels and 100 bands, band 0 covers offsets
        // 0 to 1 and band 1 covers 2 to 4.
        const int left = r.left() + r.width() * i / bands;
        const int right = r.left() + r.width() * (i + 1) / bands;
        // Dividing by bands - 1 lets the last band reach the second colour exactly; a single band
        // takes the first colour and avoids a division by zero.
        const double t = bands > 1 ? double(i) / (bands - 1) : 0.0;
        const QColor c = QColor::fromRgbF(first.redF() + (second.redF() - first.redF()) * t,
                                          first.greenF() + (second.greenF() - first.greenF()) * t,
                                          first.blueF() + (second.blueF() - first.blueF()) * t);
        p.fillRect(QRect(left, r.top(), right - left, r.height()), c);
    }
}

void CLabel::drawText(QPainter& p) const
{
    const QRect r = contentsRect();
    QColor colour = m_textColor;
    // In the off phase the text is drawn in the background colour, which hides it on a plain
    // background.
    if (m_flashMode == FlashMode::Text && m_flashOff)
        colour = m_bkColor;
    QString text = m_text;
    int flags = Qt::TextExpandTabs;
    // Qt centres vertically only single-line text here, so text with line breaks stays at the top.
    // The test looks for "\r\n" and must therefore run before the replacement below.
    if (m_centerImage && !text.contains(QLatin1String("\r\n"))) {
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop;
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    switch (m_align) {
    case Align::Center:
        flags |= Qt::AlignHCenter | Qt::TextWordWrap;
        break;
    case Align::Right:
        flags |= Qt::AlignRight | Qt::TextWordWrap;
        break;
    case Align::Left:
        flags |= Qt::AlignLeft | Qt::TextWordWrap;
        break;
    // Leaving out the word-wrap flag is what keeps this alignment unwrapped.
    case Align::LeftNoWrap:
        flags |= Qt::AlignLeft;
        break;
    }
    p.setFont(m_font);

    // Draws the text once in a given colour and offset, so that the relief copy goes through the
    // same alignment and rotation as the main text.
    const auto drawAt = [&](QPoint offset, const QColor& c) {
        p.setPen(c);
        if (m_rotation == 0) {
            p.drawText(r.translated(offset), flags, text);
            return;
        }
        p.save();
        const QPoint origin = m_rotateFromCentre ? r.center() : r.topLeft();
        p.translate(origin + offset);
        p.rotate(-m_rotation); // counter-clockwise, as text escapement turns
        // Drawing at a point starts the text's baseline at the label's centre and ignores the
        // alignment flags; turning about the corner keeps them.
        if (m_rotateFromCentre)
            p.drawText(QPoint(0, 0), text);
        else
            p.drawText(QRect(0, 0, r.width(), r.height()), flags, text);
        p.restore();
    };
    drawAt(QPoint(0, 0), colour);
    // The highlight copy is drawn second, one pixel off along the diagonal, and covers the main
    // text where they overlap.
    if (m_text3D)
        drawAt(m_raisedDownRight ? QPoint(1, 1) : QPoint(-1, -1), m_hiColor);
}

void CLabel::paintEvent(QPaintEvent* event)
{
    // This has to finish before the painter below is opened, since a widget can have only one
    // active painter at a time.
    QFrame::paintEvent(event); // the frame, when there is one
    QPainter p(this);
    if (!m_transparent)
        drawBackground(p);
    drawText(p);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contentsRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
