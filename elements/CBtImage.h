#pragma once

#include "elements/CElement.h"

#include <QImage>

// A picture placed on a section: clip-art, a photo, a pasted or captured
// bitmap. The pixels live in the card (32-bit ARGB, not premultiplied), never
// in an outside file. Copies share the pixels until one of them changes
// (Qt's implicit sharing), except the full clone, which copies them at once.
class CBtImage : public CElement
{
public:
    // The colour that stands for transparent pixels while the drawn edges
    // cut a picture: RGB(0, 0, 123).
    static constexpr QRgb kEdgeKeyColor = 0xFF00007Bu;

    CBtImage();
    // A picture at `topLeft`, one pixel per card unit, shrunk by 0.8 steps
    // until it fits 10 units inside (maxWidth, maxHeight). With
    // `makeTransparent` the key colour RGB(0xFD, 0xFE, 0xFF) becomes
    // transparent white: in the picture itself when it is handed over
    // (moved in, so a large photo is not held twice), else in a copy.
    CBtImage(QPoint topLeft, QImage picture, int maxWidth, int maxHeight, bool makeTransparent);

    const char* ClassName() const override { return "CBtImage"; }
    std::shared_ptr<CElement> Clone() const override;
    // A clone with a pixel-for-pixel copy of the picture (and of the preview
    // state): what an undo snapshot keeps before a picture tool runs.
    std::shared_ptr<CBtImage> FullClone() const;
    // The base record, then the pixel record.
    void Serialize(Archive& ar) override;
    // The colours of the border take the opacity; a picture always counts
    // as filled.
    void PrepareForDrawing() override;

    // Copies `source` into a new ARGB picture, turning pixels of the key
    // colour transparent; tells whether the copy has fully transparent
    // pixels (its own or the key colour's).
    static QImage KeyColorCopy(const QImage& source, bool* hasTransparency);
    // The same in `picture` itself, which is copied only when its pixels
    // are shared.
    static void MakeKeyColorTransparent(QImage& picture, bool* hasTransparency);
    // Whether any pixel of `picture` is fully transparent.
    static bool HasTransparentPixels(const QImage& picture);

    // Gives every pixel that is not fully transparent the element's opacity
    // as its alpha: how a picture's transparency reaches its pixels. The
    // pixels are copied first when a snapshot still shares them.
    void ReapplyOpacity();
    // While the opacity is below 255, every pixel that is not fully
    // transparent becomes opaque (the drawn edges work on opaque pixels).
    void SetOpaque();
    // Pixels of exactly the drawn edges' key colour RGB(0, 0, 123) become
    // transparent again.
    void RestoreKeyTransparency();

    // The live preview of a picture tool: begin keeps a copy of the pixels,
    // end puts it back. A second begin keeps the first copy; an end without
    // a begin does nothing.
    void BeginPreview();
    void EndPreview();
    bool InPreview() const { return m_previewActive != 0; }
    // The picture is ARGB32 and its size fields say its size.
    void NormalizePicture();

    qint32 m_pictureWidth = 0;
    qint32 m_pictureHeight = 0;
    qint32 m_previewActive = 0;
    qint32 m_hasTransparency = 0;
    QImage m_picture;
    QImage m_previewCopy;

protected:
    // The opacity goes to the border only; the picture keeps its own pixels.
    void DrawShadow(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
    void DrawBody(QPainter& painter, const QRectF& placed, const Placement& placement) const override;
};
