#pragma once

#include "elements/CardRect.h"
#include "elements/ElementKind.h"
#include "elements/LogFont.h"
#include "elements/Placement.h"
#include "platform/ColorRef.h"

#include <QPainterPath>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <memory>

class Archive;
class QPainter;
class QPen;

// The base of every design element on a card: shapes, lines and curves,
// text, pictures and the background picture. It holds what all kinds share
// and owns the one drawing frame (smoothing, placement, rotation about the
// centre, then the shadow, then the body); a closed shape supplies only its
// outline (OutlinePath) and, for the few that need it, strokes of its own;
// the other kinds draw their own shadow and body through the two hooks.
//
// Drawing is const: it reads the element and writes nothing into it, so the
// design view can draw one card on several threads at once. The few fields
// that follow from others (the opacity in the colours, a curve's bounds) are
// brought up to date by PrepareForDrawing, which whoever draws a card runs
// over it first; drawing gives the same picture either way.
//
// Fields are public: the view, the properties panel and the file format all
// work on them directly, as a card's data.
class CElement
{
public:
    CElement();
    virtual ~CElement();

    // The class name written into card files ("CRectangle", ...).
    virtual const char* ClassName() const { return "CElement"; }

    // Reads or writes the element's record (Archive::version tells the
    // format version while reading). Throws ArchiveError on bad input.
    virtual void Serialize(Archive& ar);

    // A new element of the same class with the same data, except the locked
    // flag. Pictures share their pixels with the clone.
    virtual std::shared_ptr<CElement> Clone() const;

    // Draws the element where it stands.
    void Draw(QPainter& painter) const { DrawPlaced(painter, Placement()); }
    // Draws the element shifted into a cell of a sheet: the painter is saved,
    // smoothing turned on, the element placed and turned about its centre,
    // its shadow drawn and then its body, and the painter restored. Colours
    // take the element's opacity as their alpha.
    void DrawPlaced(QPainter& painter, const Placement& placement) const;
    // Brings the fields that follow from others up to date, as the card
    // keeps them: the opacity as the alpha of the colours (and a curve's
    // bounds, a picture's fill). Writes a field only when its value changes.
    virtual void PrepareForDrawing();

    // The point (card units) lies in the rotated bounds widened by 3 units.
    bool HitTest(QPoint point) const;
    CardRect GetRect() const { return m_rect; }
    virtual void MoveTo(const CardRect& rect);
    virtual void ResizeTo(const CardRect& rect);
    // Curves record the points the mouse passes; other kinds ignore them.
    virtual void AddPoint(QPointF point);

    // The axis-aligned bounds of `rect` turned by `degrees` about its centre.
    static CardRect RotatedBounds(const CardRect& rect, int degrees);
    // A rectangle (card units, where the element stands) that holds every
    // pixel the element draws: its turned rectangle widened by the outline
    // (mitred corners included) and the shadow. Drawing anywhere else can
    // be left out.
    CardRect DrawnBounds() const;

    // --- data, in the order card files know it
    qint32 m_section = 1;
    quint16 m_kind = Kind::Unknown;
    LogFont m_font;          // text elements only
    qint32 m_textAlignH = 1; // 0 left, 1 centre, 2 right
    qint32 m_textAlignV = 1; // 0 top, 1 centre, 2 bottom
    QString m_text;
    qint32 m_verticalText = 0;
    qint32 m_locked = 0; // not stored in files, not cloned
    QRgb m_textColor = 0xFF000000;
    QRgb m_lineColor = 0xFF000000;
    QRgb m_fillColor = 0xFFFFFFFF;
    QRgb m_fillColor2 = 0xFF0000FF;
    qint32 m_shadowOn = 0;
    ColorRef m_shadowColor = 0x00808080; // a colour reference, red in the low byte
    qint32 m_shadowOpacity = 255;
    qint32 m_shadowOffsetX = 4;
    qint32 m_shadowOffsetY = 4;
    quint8 m_opacity = 255;
    CardRect m_rect;
    qint32 m_reserved = 0;
    qint32 m_lineWidth = 0; // 0 draws no outline
    qint32 m_lineStyle = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    qint32 m_fillStyle = 1; // 0 no fill, see FillStyle.h
    qint32 m_unfilled = 0;
    qint32 m_rotation = 0; // degrees, counter-clockwise on the page

protected:
    CElement(const CElement&) = default;
    CElement& operator=(const CElement&) = default;

    // The creating constructors of the kinds: the rectangle spanned by the two
    // corners of the drag (normalised) and the defaults the closed shapes share.
    CElement(quint16 kind, QPoint a, QPoint b);

    // Makes the copy a Clone hands out: everything but the locked flag.
    template <class T> std::shared_ptr<CElement> CloneAs() const
    {
        auto copy = std::shared_ptr<T>(new T(static_cast<const T&>(*this)));
        copy->m_locked = 0;
        return copy;
    }

    // --- drawing pieces a kind supplies
    // The closed outline of the element in placed coordinates; shadowed,
    // filled and outlined by DrawPlaced. Empty draws nothing.
    virtual QPainterPath OutlinePath(const QRectF& placed) const;
    // Open strokes drawn with the outline pen whatever the line width (the
    // smile's face, the sun's rays).
    virtual void DrawStrokes(QPainter& painter, const QRectF& placed, const QPen& pen) const;

    // --- the drawing hooks, called by DrawPlaced with the painter placed
    // and turned; `placed` is the element's rectangle moved by the placement.
    // The shadow, drawn under the body. The base shadows a filled outline.
    virtual void DrawShadow(QPainter& painter, const QRectF& placed, const Placement& placement) const;
    // The element itself. The base fills and outlines OutlinePath and adds
    // DrawStrokes.
    virtual void DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const;
    // The rectangle the element is drawn in, before placement: its own.
    virtual CardRect DrawnRect() const { return m_rect; }

    // --- shared drawing steps
    // Writes `value` into `field` only when it differs.
    template <class T> static void Settle(T& field, const T& value)
    {
        if (!(field == value))
            field = value;
    }
    // The colours as drawn: each with the element's opacity as its alpha.
    QRgb LineArgb() const;
    QRgb FillArgb() const;
    QRgb Fill2Argb() const;
    // Replaces the alpha of the line and both fill colours by the opacity.
    void ApplyOpacity();
    // The drawn rectangle moved by the placement, in card units.
    QRectF PlacedRect(const Placement& placement) const;
    // Turns the painter about the centre of `placed` by the rotation.
    void RotateAboutCentre(QPainter& painter, const QRectF& placed) const;
    // A pen of `width` card units (0: the thinnest line the device draws) and
    // one of the five dash styles.
    static QPen MakePen(QRgb color, qreal width, int dashStyle);
    // The outline pen: line colour (with the opacity), width, dash style.
    QPen OutlinePen() const;
    // The pen of a line's shadow: the shadow colour and opacity, the line's
    // width and dash style.
    QPen ShadowPen() const;
    // The shadow colour with the shadow opacity as alpha.
    QRgb ShadowArgb() const;
    // Fills `shape` with the element's fill style (and the colours with the
    // opacity) laid over `placed`.
    void FillShape(QPainter& painter, const QPainterPath& shape, const QRectF& placed) const;
};

using ElementPtr = std::shared_ptr<CElement>;
