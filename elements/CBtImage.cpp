#include "elements/CBtImage.h"

#include "elements/PictureDrawing.h"
#include "elements/PixelRecord.h"
#include "platform/Archive.h"
#include "platform/WaitCursor.h"

#include <QPainter>

namespace {
// The key colour of clip-art: RGB(0xFD, 0xFE, 0xFF) becomes transparent.
constexpr QRgb kKeyColor = 0x00FDFEFF;
constexpr QRgb kTransparentWhite = 0x00FFFFFF;

// A picture shrinks until it is this much smaller than the space it goes into.
constexpr int kFitMargin = 10;
} // namespace

CBtImage::CBtImage()
{
    m_kind = Kind::Picture;
}

CBtImage::CBtImage(QPoint topLeft, QImage picture, int maxWidth, int maxHeight, bool makeTransparent)
{
    m_kind = Kind::Picture;
    int w = picture.width();
    int h = picture.height();
    // The flag says what reading the card back would say: whether any pixel
    // is fully transparent, be it from the picture itself or from the key
    // colour. The drawn edges give such pixels back their transparency only
    // when it is set, so a picture must not lose it between insert and a
    // save and reopen.
    if (makeTransparent) {
        bool transparent = false;
        MakeKeyColorTransparent(picture, &transparent);
        m_hasTransparency = transparent ? 1 : 0;
    } else {
        picture.convertTo(QImage::Format_ARGB32);
        m_hasTransparency = HasTransparentPixels(picture) ? 1 : 0;
    }
    m_picture = std::move(picture);
    m_pictureWidth = w;
    m_pictureHeight = h;
    while ((w > maxWidth - kFitMargin || h > maxHeight - kFitMargin) && (w > 0 || h > 0)) {
        w = int(w * 0.8);
        h = int(h * 0.8);
    }
    m_rect = CardRect::FromCorners(topLeft, topLeft + QPoint(w, h));
    m_lineStyle = 0;
    m_lineWidth = 0;
    m_rotation = 0;
    m_lineColor = 0xFF000000;
}

QImage CBtImage::KeyColorCopy(const QImage& source, bool* hasTransparency)
{
    QImage copy = source.convertToFormat(QImage::Format_ARGB32);
    // A copy of its own even when the source was ARGB already.
    copy.detach();
    MakeKeyColorTransparent(copy, hasTransparency);
    return copy;
}

void CBtImage::MakeKeyColorTransparent(QImage& picture, bool* hasTransparency)
{
    WaitCursor wait;
    picture.convertTo(QImage::Format_ARGB32);
    bool transparent = false;
    for (int y = 0; y < picture.height(); ++y) {
        // Detaches, once, only when the pixels are shared.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == kKeyColor)
                line[x] = kTransparentWhite;
            // The pixels the key colour makes transparent count too.
            transparent |= qAlpha(line[x]) == 0;
        }
    }
    if (hasTransparency)
        *hasTransparency = transparent;
}

bool CBtImage::HasTransparentPixels(const QImage& picture)
{
    if (picture.isNull())
        return false;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                return true;
        }
    }
    return false;
}

void CBtImage::ReapplyOpacity()
{
    if (m_picture.isNull())
        return;
    if (m_picture.format() != QImage::Format_ARGB32)
        m_picture = m_picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb alpha = QRgb(m_opacity) << 24;
    for (int y = 0; y < m_picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(y));
        for (int x = 0; x < m_picture.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                line[x] = (line[x] & 0x00FFFFFFu) | alpha;
        }
    }
}

void CBtImage::SetOpaque()
{
    if (m_opacity >= 255 || m_picture.isNull())
        return;
    NormalizePicture();
    for (int y = 0; y < m_picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(y));
        for (int x = 0; x < m_picture.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                line[x] |= 0xFF000000u;
        }
    }
}

void CBtImage::RestoreKeyTransparency()
{
    if (m_picture.isNull())
        return;
    NormalizePicture();
    for (int y = 0; y < m_picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(y));
        for (int x = 0; x < m_picture.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == (kEdgeKeyColor & 0x00FFFFFFu))
                line[x] &= 0x00FFFFFFu;
        }
    }
}

void CBtImage::BeginPreview()
{
    if (m_previewActive)
        return;
    NormalizePicture();
    m_previewCopy = m_picture.copy();
    m_previewActive = 1;
}

void CBtImage::EndPreview()
{
    if (!m_previewActive)
        return;
    m_picture = m_previewCopy;
    m_previewCopy = QImage();
    m_previewActive = 0;
    m_pictureWidth = m_picture.width();
    m_pictureHeight = m_picture.height();
}

void CBtImage::NormalizePicture()
{
    if (!m_picture.isNull() && m_picture.format() != QImage::Format_ARGB32)
        m_picture = m_picture.convertToFormat(QImage::Format_ARGB32);
    m_pictureWidth = m_picture.isNull() ? 0 : m_picture.width();
    m_pictureHeight = m_picture.isNull() ? 0 : m_picture.height();
}

std::shared_ptr<CElement> CBtImage::Clone() const
{
    auto copy = std::static_pointer_cast<CBtImage>(CloneAs<CBtImage>());
    copy->m_previewActive = 0;
    copy->m_previewCopy = QImage();
    return copy;
}

std::shared_ptr<CBtImage> CBtImage::FullClone() const
{
    auto copy = std::shared_ptr<CBtImage>(new CBtImage(*this));
    copy->m_locked = 0;
    copy->m_picture = m_picture.copy();
    copy->m_previewCopy = m_previewCopy.copy();
    return copy;
}

void CBtImage::Serialize(Archive& ar)
{
    CElement::Serialize(ar);
    if (ar.IsStoring()) {
        m_pictureWidth = m_picture.isNull() ? 0 : m_picture.width();
        m_pictureHeight = m_picture.isNull() ? 0 : m_picture.height();
        PixelRecord::Write(ar, m_picture);
        return;
    }
    bool transparent = false;
    m_picture = PixelRecord::Read(ar, &transparent);
    m_pictureWidth = m_picture.width();
    m_pictureHeight = m_picture.height();
    if (transparent)
        m_hasTransparency = 1;
}

void CBtImage::PrepareForDrawing()
{
    CElement::PrepareForDrawing();
    Settle(m_fillStyle, 1);
}

void CBtImage::DrawShadow(QPainter& painter, const QRectF& placed, const Placement&) const
{
    if (m_unfilled == 0 && m_shadowOn != 0)
        painter.fillRect(placed.translated(m_shadowOffsetX, m_shadowOffsetY), QColor::fromRgba(ShadowArgb()));
}

void CBtImage::DrawBody(QPainter& painter, const QRectF& placed, const Placement&) const
{
    // The border is one unit wider than the line width; the picture, drawn
    // over it, covers its inner half.
    if (m_lineWidth > 0) {
        painter.setPen(MakePen(LineArgb(), qreal(m_lineWidth) + 1, m_lineStyle));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(placed);
    }
    PictureDrawing::DrawStretched(painter, m_picture, placed);
}
