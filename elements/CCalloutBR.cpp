/*
 * Asks CalloutOutline for a path with the tip at the bottom right; only the two-point constructor
 * sets start colours.
 */
#include "elements/CCalloutBR.h"

#include "elements/CalloutOutline.h"

CCalloutBR::CCalloutBR()
{
    m_kind = Kind::CalloutBR;
}

CCalloutBR::CCalloutBR(QPoint a, QPoint b) : CElement(Kind::CalloutBR, a, b)
{
    CalloutOutline::SetStartColors(*this, 35);
}

QPainterPath CCalloutBR::OutlinePath(const QRectF& r) const
{
    return CalloutOutline::Path(r, CalloutOutline::Tip::BottomRight);
}
