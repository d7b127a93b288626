/*
 * Holds a picture, saves it after the base element's fields and draws it stretched over the placed
 * rectangle.
 */
#include "elements/CBkgImage.h"

#include "elements/PictureDrawing.h"
#include "elements/PixelRecord.h"
#include "platform/Archive.h"

#include <QPainter>

CBkgImage::CBkgImage()
{
    m_kind = Kind::Background;
}

CBkgImage::CBkgImage(const QImage& picture, int width, int height)
{
    m_kind = Kind::Background;
    // A picture already in ARGB32 is not converted, so its pixels stay shared.
    m_picture =
        picture.format() == QImage::Format_ARGB32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    m_rect = CardRect(0, 0, width, height);
}

void CBkgImage::Serialize(Archive& ar)
{
    // The base record comes first, in saving and loading alike.
    CElement::Serialize(ar);
    if (ar.IsStoring())
        PixelRecord::Write(ar, m_picture);
    else
        m_picture = PixelRecord::Read(ar);
}

void CBkgImage::DrawBody(QPainter& painter, const QRectF& placed, const Placement&) const
{
    PictureDrawing::DrawStretched(painter, m_picture, placed);
}
