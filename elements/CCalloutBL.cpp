/*
 * Takes its outline and start colours from CalloutOutline, with the tip at the bottom left; the
 * default constructor sets only the kind.
 */
#include "elements/CCalloutBL.h"

#include "elements/CalloutOutline.h"

CCalloutBL::CCalloutBL()
{
    m_kind = Kind::CalloutBL;
}

CCalloutBL::CCalloutBL(QPoint a, QPoint b) : CElement(Kind::CalloutBL, a, b)
{
    CalloutOutline::SetStartColors(*this, 32);
}

QPainterPath CCalloutBL::OutlinePath(const QRectF& r) const
{
    return CalloutOutline::Path(r, CalloutOutline::Tip::BottomLeft);
}
