/*
 * Builds one picture of a card by placing rendered sections next to each other, or one alone, on a
 * white canvas. Compose works out a section's pixel size at the wanted factor, takes the canvas
 * size from PictureSize and the corners from Places, and paints each section there; Write hands
 * the result to PictureWriter. PictureSize and Places must agree on each arrangement, or sections
 * would miss the canvas.
 */
#include "export/EmailPicture.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/SectionRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace EmailPicture {

bool IsValid(int arrangement)
{
    // Relies on the enum values running from 1 to 9 without a gap.
    return arrangement >= AcrossAndDown && arrangement <= BackPage;
}

QList<int> AllPagesArrangements(int foldType)
{
    if (CardLayout::SectionCount(foldType) == 2)
        return {StackHorizontal, StackVertical};
    return {AcrossAndDown, DownAndAcross, StackHorizontal, StackVertical};
}

QList<int> PageArrangements(int foldType)
{
    if (CardLayout::SectionCount(foldType) == 2)
        return {CurrentPage, FrontPage, BackPage};
    return {CurrentPage, FrontPage, InsidePage1, InsidePage2, BackPage};
}

QSize PictureSize(int arrangement, int w, int h, int foldType)
{
    const int n = CardLayout::SectionCount(foldType);
    switch (arrangement) {
    case AcrossAndDown:
        // Rounding up gives four sections two rows and two sections one: four of 400 x 500 need
        // 800 x 1000.
        return QSize(2 * w, (n + 1) / 2 * h);
    case DownAndAcross:
        return QSize((n + 1) / 2 * w, 2 * h);
    case StackHorizontal:
        return QSize(n * w, h);
    case StackVertical:
        return QSize(w, n * h);
    default:
        return QSize(w, h);
    }
}

QList<Place> Places(int arrangement, int w, int h, int currentSection, int foldType)
{
    // Sections in rows of two (1-2 / 3-4), in columns of two (1-3 / 2-4), or
    // in one row or column; a postcard's two make the first row or column.
    const int n = CardLayout::SectionCount(foldType);
    QList<Place> places;
    switch (arrangement) {
    case AcrossAndDown:
    case DownAndAcross:
    case StackHorizontal:
    case StackVertical:
        for (int s = 1; s <= n; ++s) {
            const int i = s - 1;
            QPoint at;
            // The remainder picks the place within a pair, the quotient the pair: section 3 (i =
            // 2) goes to (0, h) for AcrossAndDown and to (w, 0) for DownAndAcross.
            if (arrangement == AcrossAndDown)
                at = QPoint(i % 2 * w, i / 2 * h);
            else if (arrangement == DownAndAcross)
                at = QPoint(i / 2 * w, i % 2 * h);
            else if (arrangement == StackHorizontal)
                at = QPoint(i * w, 0);
            else
                at = QPoint(0, i * h);
            places.append({s, at});
        }
        return places;
    case CurrentPage:
        return {{std::clamp(currentSection, 1, n), {0, 0}}};
    case FrontPage:
        return {{1, {0, 0}}};
    case InsidePage1:
    case InsidePage2:
        // InsidePage1 gives 7 - 6 + 1, section 2; InsidePage2 gives section 3.
        return {{arrangement - FrontPage + 1, {0, 0}}};
    case BackPage:
        return {{n, {0, 0}}};
    default:
        return {};
    }
}

QImage Compose(const CQuindleDoc& doc, int arrangement, float k)
{
    // Fractions are cut off, so 425 at factor 0.5 gives 212; the minimum of 1 keeps the canvas
    // from being empty.
    const int w = std::max(int(std::trunc(double(doc.SectionWidth()) * k)), 1);
    const int h = std::max(int(std::trunc(double(doc.SectionHeight()) * k)), 1);
    QImage picture(PictureSize(arrangement, w, h, doc.FoldType()), QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (const Place& p : Places(arrangement, w, h, doc.m_currentSection, doc.FoldType()))
        painter.drawImage(p.at, SectionRenderer::RenderSection(doc, p.section, k));
    return picture;
}

FileOutcome Write(const CQuindleDoc& doc, const QString& path, int arrangement)
{
    return PictureWriter::Write(path, Compose(doc, arrangement));
}

} // namespace EmailPicture
