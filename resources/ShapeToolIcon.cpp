/*
 * Builds a real card element for a tool and has it paint itself onto a transparent pixmap. The
 * command gives the tool number, the tool picks the frame, and the element is made to fit that
 * frame. The two curve tools are built from computed points instead of two corners.
 */
#include "resources/ShapeToolIcon.h"

#include "document/CQuindleDoc.h"
#include "elements/ElementFactory.h"
#include "elements/PointListElement.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

constexpr QSize kIconSize(16, 15);

// Where the shape lies in its 16 x 15 icon. Callouts reach half their
// height below their rectangle and the sun's rays beyond its disc, so those
// get smaller rectangles.
CardRect frameFor(quint16 tool)
{
    switch (tool) {
    case Kind::CalloutBL:
    case Kind::CalloutBR:
        return CardRect(1, 1, 15, 9);
    case Kind::Sun:
        return CardRect(4, 4, 12, 11);
    case Kind::Star:
        return CardRect(1, 2, 15, 14);
    default:
        return CardRect(1, 1, 15, 14);
    }
}

ElementPtr makeCurve(quint16 tool, const CardRect& r)
{
    ElementPtr e =
        ElementFactory::CreateByClassName(tool == Kind::FreehandLine ? "CFreehandLine" : "CClosedCurve");
    // Create the curve the way the mouse would: from its points.
    auto* curve = static_cast<PointListElement*>(e.get());
    // In the default frame the centre is (8, 7.5), so the freehand wave swings between y = 3.5 and
    // y = 11.5.
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        if (tool == Kind::FreehandLine) {
            curve->AddPoint(QPointF(r.left + t * r.Width(), cy + 4.0 * std::sin(t * 6.2831853)));
        } else {
            const double a = t * 6.2831853;
            // The radius varies from 0.82 to 1.18 in three bumps; at most 6.5 * 1.18 = 7.67 from x
            // = 8, which stays inside the 16-wide icon.
            const double wobble = 1.0 + 0.18 * std::sin(3 * a);
            curve->AddPoint(QPointF(cx + 6.5 * wobble * std::cos(a), cy + 6.0 * wobble * std::sin(a)));
        }
    }
    e->MoveTo(curve->PointBounds());
    e->m_lineWidth = 1;
    if (tool == Kind::FreehandLine)
        e->m_unfilled = 1;
    return e;
}

QPixmap draw(quint16 tool, qreal scale)
{
    const CardRect r = frameFor(tool);
    ElementPtr e =
        (tool == Kind::FreehandLine || tool == Kind::ClosedCurve)
            ? makeCurve(tool, r)
            : ElementFactory::CreateForTool(tool, QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    QPixmap pixmap(kIconSize * scale);
    // At scale 2 the pixmap has 32 x 30 pixels, but the ratio keeps the painter in 16 x 15 units,
    // so one frame serves both scales.
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    if (!e)
        return pixmap;
    QPainter painter(&pixmap);
    e->Draw(painter);
    return pixmap;
}

} // namespace

namespace ShapeToolIcon {

QIcon ForCommand(int commandId)
{
    const quint16 tool = CQuindleDoc::ToolOfCommand(commandId);
    // The null icon makes Resources::CommandIcon go on to the picture file.
    if (tool == 0 || tool == Kind::Pointer || tool == Kind::Text)
        return QIcon();
    QIcon icon;
    for (qreal scale : {1.0, 2.0})
        icon.addPixmap(draw(tool, scale));
    return icon;
}

} // namespace ShapeToolIcon
