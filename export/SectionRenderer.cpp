/*
 * Renders sections of a card into RGB pictures and works out where each one lies on a printable
 * sheet. RenderSection and RenderSections come down to RenderSectionPart, which maps card units to
 * pixels and has SectionDrawing leave out elements beyond the part. SheetSize and Puts give the
 * sheet geometry, with side and turn taken from Imposition, and RenderSheet copies the bands of
 * SheetBands into one image. RenderSections reads the document from several pool threads at once,
 * so the card must not change meanwhile.
 */
#include "export/SectionRenderer.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/Imposition.h"
#include "export/SectionDrawing.h"
#include "export/SheetBands.h"

#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

namespace SectionRenderer {

void SetResolution(QImage& image, float k)
{
    // At k = 3 this is 300 dots per inch: 300 / 0.0254 is 11811.02, stored as 11811.
    const int dotsPerMeter = int(std::lround(double(k) * 100.0 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

QImage RenderSection(const CQuindleDoc& doc, int section, float k)
{
    QImage image = RenderSectionPart(doc, section, k, QRect(QPoint(0, 0), SectionPixels(doc, k)));
    SetResolution(image, k);
    return image;
}

QSize SectionPixels(const CQuindleDoc& doc, float k)
{
    const int w = int(std::trunc(double(doc.SectionWidth()) * k));
    const int h = int(std::trunc(double(doc.SectionHeight()) * k));
    return QSize(std::max(w, 1), std::max(h, 1));
}

QImage RenderSectionPart(const CQuindleDoc& doc, int section, float k, const QRect& part)
{
    QImage image(std::max(part.width(), 1), std::max(part.height(), 1), QImage::Format_RGB888);
    // Sections count from 1 and the colours from 0; a section outside 1 to 4 takes the colour of
    // the nearest one.
    image.fill(QColor::fromRgb(doc.m_background[size_t(std::clamp(section, 1, 4) - 1)]));
    QPainter painter(&image);
    painter.translate(-part.left(), -part.top());
    // The part in card units, a unit wider all round: elements that draw
    // nothing there are left out.
    constexpr int M = CQuindleDoc::kPageMargin;
    // QRect's right() is the last pixel inside, hence the + 1 before dividing. At k = 3 a part
    // from pixel 300 to 599 covers units 100 to 200, which gives 99 + M to 201 + M.
    const CardRect area(int(std::floor(part.left() / k)) + M - 1, int(std::floor(part.top() / k)) + M - 1,
                        int(std::ceil((part.right() + 1) / k)) + M + 1,
                        int(std::ceil((part.bottom() + 1) / k)) + M + 1);
    // Scaling comes after the translation, so the part's offset counts in pixels, not in card
    // units.
    painter.scale(k, k);
    SectionDrawing::Options options;
    options.area = area;
    // The page corner (50, 50) goes to the picture's corner.
    SectionDrawing::DrawSection(painter, doc.Elements(), section, Placement::Shifted(-0.5f, -0.5f), options);
    return image;
}

QList<QImage> RenderSections(const CQuindleDoc& doc, int count, float k)
{
    // One section a thread of the pool; the calling thread waits.
    std::vector<std::promise<QImage>> done(size_t(std::max(count, 0)));
    for (int s = 1; s <= count; ++s) {
        // s is captured by value because the loop may have moved on before the task runs.
        QThreadPool::globalInstance()->start([&doc, &done, s, k] {
            try {
                done[size_t(s - 1)].set_value(RenderSection(doc, s, k));
            } catch (...) {
                done[size_t(s - 1)].set_exception(std::current_exception());
            }
        });
    }
    // Results are collected by section number, whichever finishes first. The caller blocks here,
    // so call this from outside the pool: with a single pool thread held by the caller, no section
    // would ever start.
    QList<QImage> sections;
    for (auto& d : done)
        sections.append(d.get_future().get());
    return sections;
}

QSize SheetSize(int foldType, int W, int H, float k)
{
    // The doubled length is truncated once: with W = 425 and k = 1.5 the sheet is 1275 pixels
    // wide, while two truncated sections make 1274.
    auto px = [k](int units) { return int(std::trunc(double(units) * k)); };
    switch (foldType) {
    case FoldQuarterSide:
    case FoldQuarterTop:
    case FoldNoteSide:
        return QSize(px(2 * W), px(2 * H));
    case FoldHalfSide:
        return QSize(px(2 * W), px(H));
    case FoldHalfTop:
        return QSize(px(W), px(2 * H));
    case FoldNoteTop:
        // Sections lie on their sides here, so H runs across the sheet and W down it.
        return QSize(px(2 * H), px(2 * W));
    default:
        return QSize(px(W), px(H));
    }
}

namespace {

// The top-left corner of each copy of `section` on its side of the sheet, in
// pixels of a sheet rendered at factor k (its side and turn: Imposition).
QList<QPointF> cornersOf(int fold, int section, int W, int H, float k)
{
    // With W = 425 and k = 1.5, Wk is 637.5 and Wp is 637, so the two kinds of corner can differ
    // by part of a pixel.
    const qreal Wk = double(W) * k, Hk = double(H) * k; // untruncated
    const qreal Wp = std::trunc(Wk), Hp = std::trunc(Hk);
    switch (fold) {
    case FoldQuarterSide:
        switch (section) {
        case 1:
            return {{Wk, Hk}};
        case 2:
            return {{Wp, 0}};
        case 3:
            return {{0, 0}};
        case 4:
            return {{0, Hp}};
        }
        break;
    case FoldQuarterTop:
        switch (section) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{Wp, 0}};
        case 3:
            return {{Wk, Hk}};
        case 4:
            return {{0, Hp}};
        }
        break;
    case FoldHalfSide:
        switch (section) {
        // Sections 1 and 3 share a corner, as do 2 and 4; which side each is on is added in Puts.
        case 1:
        case 3:
            return {{Wp, 0}};
        case 2:
        case 4:
            return {{0, 0}};
        }
        break;
    case FoldHalfTop:
        switch (section) {
        case 1:
        case 3:
            return {{0, Hp}};
        case 2:
        case 4:
            return {{0, 0}};
        }
        break;
    case FoldNoteSide:
        switch (section) {
        case 1:
        case 3:
            return {{Wp, 0}, {Wp, Hp}};
        case 2:
        case 4:
            return {{0, 0}, {0, Hp}};
        }
        break;
    case FoldNoteTop:
        switch (section) {
        case 1:
        case 3:
            return {{Hp, 0}, {Hp, Wp}};
        case 2:
        case 4:
            return {{0, 0}, {0, Wp}};
        }
        break;
    default: // the postcard: its two sides, one section each
        if (section == 1 || section == 2)
            return {{0, 0}};
        break;
    }
    return {};
}

} // namespace

QList<Put> Puts(int fold, int section, int W, int H, float k)
{
    if (section < 1 || section > Imposition::SectionCount(fold))
        return {};
    const Imposition::Place place = Imposition::PlaceOf(fold, section);
    QList<Put> puts;
    for (const QPointF& at : cornersOf(fold, section, W, H, k))
        puts.append({place.side, at, Imposition::Degrees(place.turn)});
    return puts;
}

QImage RenderSheet(const CQuindleDoc& doc, int sheet, float k)
{
    const QSize size = SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k);
    QImage image(std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_RGB888);
    SetResolution(image, k);
    // The copy below takes a whole row of the sheet, padding included, so a band must have the
    // sheet's width and pixel format.
    const qsizetype stride = image.bytesPerLine();
    SheetBands::Render(doc, sheet, k, SheetBands::kDefaultRows, [&](int top, const QImage& band) {
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(image.scanLine(top + y), band.constScanLine(y), size_t(stride));
        return true;
    });
    return image;
}

QList<QImage> RenderSheets(const CQuindleDoc& doc, float k)
{
    QList<QImage> result;
    for (int i = 0; i < Imposition::SideCount(doc.FoldType()); ++i)
        result.append(RenderSheet(doc, i, k));
    return result;
}

} // namespace SectionRenderer
