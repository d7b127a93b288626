#include "picture/MetaFilePaintBudget.h"

#include "picture/CMetaFile.h"

#include <algorithm>
#include <cmath>

MetaFilePaintBudget::MetaFilePaintBudget(QSize size)
{
    if (size.isEmpty())
        return;
    m_picture = QRectF(QPointF(0, 0), QSizeF(size));
    // Every record costs at least a pixel: the room for that comes on top,
    // so that a small picture of a drawing of many records plays whole.
    m_limit = kMostCoverings * size.width() * size.height() + CMetaFile::kMaxRecords;
}

qint64 MetaFilePaintBudget::Inside(const QRectF& bounds) const
{
    const QRectF inside = bounds.normalized().intersected(m_picture);
    // Bounds that are not numbers (a record's sizes far past any picture)
    // are taken to cover the whole picture.
    if (!std::isfinite(inside.width()) || !std::isfinite(inside.height()))
        return qint64(m_picture.width()) * qint64(m_picture.height());
    if (inside.isEmpty())
        return 0;
    return qint64(std::ceil(inside.width())) * qint64(std::ceil(inside.height()));
}

bool MetaFilePaintBudget::Fill(const QRectF& bounds)
{
    return Spend(m_limit == 0 ? 0 : Inside(bounds));
}

bool MetaFilePaintBudget::Stroke(const QRectF& bounds, qreal length, qreal width)
{
    if (m_limit == 0)
        return Spend(0);
    const qreal along = std::isfinite(length) ? length * std::max<qreal>(width, 1) : qreal(m_limit);
    return Spend(std::min(Inside(bounds), qint64(std::min<qreal>(along, qreal(m_limit)))));
}

bool MetaFilePaintBudget::Spend(qint64 pixels)
{
    pixels = std::max<qint64>(pixels, 1);
    if (m_limit != 0 && pixels > m_limit - m_painted)
        return false;
    m_painted += pixels;
    return true;
}
