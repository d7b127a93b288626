/*
 * Fills the whole widget with kColour at every paint.
 */
#include "app/CParentView.h"

#include <QPainter>

void CParentView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kColour));
}
