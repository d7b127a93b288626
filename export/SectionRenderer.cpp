#include "export/SectionRenderer.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <future>
#include <thread>

namespace {

// Where a section picture goes on a sheet, and how it is turned (clockwise).
struct Put
{
    int sheet;  // 0 or 1
    QPointF at; // pixels
    int turn;   // 0, 90 or 180
};

// The picture says at what resolution it was rendered, so that the picture
// file does too and "actual size" prints the card at its size.
void setResolution(QImage& image, float k)
{
    const int dotsPerMeter = int(std::lround(double(k) * 100.0 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

QImage turned(const QImage& section, int degrees)
{
    if (degrees == 0)
        return section;
    return section.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
}

} // namespace

namespace SectionRenderer {

QImage RenderSection(const CQuindleDoc& doc, int section, float k)
{
    const int w = int(std::trunc(double(doc.SectionWidth()) * k));
    const int h = int(std::trunc(double(doc.SectionHeight()) * k));
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB888);
    setResolution(image, k);
    image.fill(QColor::fromRgb(doc.m_background[size_t(std::clamp(section, 1, 4) - 1)]));
    QPainter painter(&image);
    // Sections render on several threads at once: read the shared list
    // without ever detaching it.
    for (const ElementPtr& e : std::as_const(doc.m_elements)) {
        if (e->m_section != section)
            continue;
        painter.save();
        painter.scale(k, k);
        // The page corner (50, 50) goes to the picture's corner.
        e->DrawPlaced(painter, Placement::Shifted(-0.5f, -0.5f));
        painter.restore();
    }
    return image;
}

QList<QImage> RenderSections(const CQuindleDoc& doc, int count, float k)
{
    std::vector<std::future<QImage>> jobs;
    jobs.reserve(size_t(count));
    for (int s = 1; s <= count; ++s)
        jobs.push_back(std::async(std::launch::async, [&doc, s, k] { return RenderSection(doc, s, k); }));
    QList<QImage> sections;
    for (auto& job : jobs)
        sections.append(job.get());
    return sections;
}

QSize SheetSize(int foldType, int W, int H, float k)
{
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
        return QSize(px(2 * H), px(2 * W));
    default:
        return QSize(px(W), px(H));
    }
}

QList<QImage> RenderSheets(const CQuindleDoc& doc, float k)
{
    const int fold = doc.FoldType();
    const int W = doc.SectionWidth();
    const int H = doc.SectionHeight();
    const qreal Wk = double(W) * k, Hk = double(H) * k; // untruncated
    const qreal Wp = std::trunc(Wk), Hp = std::trunc(Hk);

    std::vector<std::vector<Put>> puts(5); // by section
    int sheets = 2;
    switch (fold) {
    case FoldQuarterSide:
        sheets = 1;
        puts[1] = {{0, {Wk, Hk}, 0}};
        puts[2] = {{0, {Wp, 0}, 180}};
        puts[3] = {{0, {0, 0}, 180}};
        puts[4] = {{0, {0, Hp}, 0}};
        break;
    case FoldQuarterTop:
        sheets = 1;
        puts[1] = {{0, {0, 0}, 180}};
        puts[2] = {{0, {Wp, 0}, 0}};
        puts[3] = {{0, {Wk, Hk}, 0}};
        puts[4] = {{0, {0, Hp}, 0}};
        break;
    case FoldHalfSide:
        puts[1] = {{0, {Wp, 0}, 0}};
        puts[2] = {{1, {0, 0}, 0}};
        puts[3] = {{1, {Wp, 0}, 0}};
        puts[4] = {{0, {0, 0}, 0}};
        break;
    case FoldHalfTop:
        puts[1] = {{0, {0, Hp}, 0}};
        puts[2] = {{1, {0, 0}, 0}};
        puts[3] = {{1, {0, Hp}, 0}};
        puts[4] = {{0, {0, 0}, 180}};
        break;
    case FoldNoteSide:
        puts[1] = {{0, {Wp, 0}, 0}, {0, {Wp, Hp}, 0}};
        puts[2] = {{1, {0, 0}, 0}, {1, {0, Hp}, 0}};
        puts[3] = {{1, {Wp, 0}, 0}, {1, {Wp, Hp}, 0}};
        puts[4] = {{0, {0, 0}, 0}, {0, {0, Hp}, 0}};
        break;
    case FoldNoteTop:
        puts[1] = {{0, {Hp, 0}, 90}, {0, {Hp, Wp}, 90}};
        puts[2] = {{1, {0, 0}, 90}, {1, {0, Wp}, 90}};
        puts[3] = {{1, {Hp, 0}, 90}, {1, {Hp, Wp}, 90}};
        puts[4] = {{0, {0, 0}, 90}, {0, {0, Wp}, 90}};
        break;
    default: // the postcard: its two sides, one section each
        puts[1] = {{0, {0, 0}, 0}};
        puts[2] = {{1, {0, 0}, 0}};
        break;
    }

    const int sectionCount = fold == FoldPostcard || !CardLayout::IsValidFoldType(fold) ? 2 : 4;
    const QList<QImage> sections = RenderSections(doc, sectionCount, k);
    const QSize size = SheetSize(fold, W, H, k);
    QList<QImage> result;
    for (int i = 0; i < sheets; ++i) {
        QImage sheet(std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_RGB888);
        sheet.fill(Qt::white);
        setResolution(sheet, k);
        result.append(sheet);
    }
    for (int s = 1; s <= sectionCount; ++s) {
        for (const Put& p : puts[size_t(s)]) {
            QPainter painter(&result[p.sheet]);
            painter.drawImage(p.at, turned(sections[s - 1], p.turn));
        }
    }
    return result;
}

} // namespace SectionRenderer
