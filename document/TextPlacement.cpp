/*
 * Works out free space and box sizes for text on a section, without changing the document.
 * Elements count as obstacles by their turned bounds plus kClearance, and Background elements are
 * passed over, both when the largest free rectangle is sought and when the cover of a box is
 * measured. FitText looks at no elements: it takes an area, lays the text out through TextBlock at
 * trial widths and returns a box placed by that area. No state is kept between calls, so a result
 * holds only until the elements change.
 */
#include "document/TextPlacement.h"

#include "document/CQuindleDoc.h"
#include "elements/TextBlock.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The lines the text takes at `width` card units, however many.
int linesAtWidth(const QString& text, const LogFont& font, int width, int alignH, int alignV)
{
    // Tall enough that the height leaves out no line, so the count depends on the width alone.
    constexpr qreal kTall = 1e6;
    const TextBlock block(text, font, QSizeF(width, kTall), {alignH, alignV, false});
    return int(block.VisibleLines().size());
}

// True when the box shows the whole text with every letter inside it.
bool showsAll(const QString& text, const LogFont& font, QSize box, int alignH, int alignV, int lines)
{
    // Laid out again at the real size: a different count means that lines were left out or wrapped
    // otherwise than at the area's width.
    const TextBlock block(text, font, QSizeF(box), {alignH, alignV, false});
    return block.VisibleLines().size() == lines && block.InkInside(0);
}

} // namespace

namespace TextPlacement {

CardRect InsideBorder(const CQuindleDoc& doc)
{
    // The page itself starts at kPageMargin, not at 0. With a margin of 10, an inner border of 5
    // and a section 400 wide, say, left would be 15 and right 405.
    const int inset = CQuindleDoc::kPageMargin + CQuindleDoc::kInnerBorder;
    return CardRect(inset, inset, CQuindleDoc::kPageMargin + doc.SectionWidth() - CQuindleDoc::kInnerBorder,
                    CQuindleDoc::kPageMargin + doc.SectionHeight() - CQuindleDoc::kInnerBorder);
}

// Cuts the page along every obstacle edge, marks the covered cells, then tries every run of
// columns with each unbroken run of rows free across it. A largest free rectangle can be found
// with its sides on such edges, so no other positions need trying. The work grows with the square
// of the columns times the rows.
CardRect LargestFreeArea(const CQuindleDoc& doc, int section)
{
    const CardRect inside = InsideBorder(doc);
    if (inside.IsEmpty())
        return {};
    // What covers the page, cut to the inner border.
    std::vector<CardRect> covered;
    std::vector<int> xs = {inside.left, inside.right};
    std::vector<int> ys = {inside.top, inside.bottom};
    for (const ElementPtr& e : doc.Elements()) {
        if (e->m_section != section || e->m_kind == Kind::Background)
            continue;
        const CardRect turned = CElement::RotatedBounds(e->GetRect().Normalized(), e->m_rotation);
        const CardRect r(std::max(turned.left - kClearance, inside.left),
                         std::max(turned.top - kClearance, inside.top),
                         std::min(turned.right + kClearance, inside.right),
                         std::min(turned.bottom + kClearance, inside.bottom));
        // An element wholly outside the border comes out inverted by the cut; its edges would add
        // cells beyond the border.
        if (r.IsEmpty())
            continue;
        covered.push_back(r);
        xs.insert(xs.end(), {r.left, r.right});
        ys.insert(ys.end(), {r.top, r.bottom});
    }
    for (std::vector<int>* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    // The page cut into cells along every edge; a cell is free when nothing
    // covers it.
    const int columns = int(xs.size()) - 1;
    const int rows = int(ys.size()) - 1;
    std::vector<char> vacant(static_cast<size_t>(columns) * static_cast<size_t>(rows), 1);
    for (const CardRect& r : covered) {
        // Each cut edge is itself in xs or ys, so lower_bound finds it exactly. With xs 0, 40, 60,
        // 100, a cover from 40 to 60 gives c0 = 1 and c1 = 2 and marks column 1 alone.
        const int c0 = int(std::lower_bound(xs.begin(), xs.end(), r.left) - xs.begin());
        const int c1 = int(std::lower_bound(xs.begin(), xs.end(), r.right) - xs.begin());
        const int r0 = int(std::lower_bound(ys.begin(), ys.end(), r.top) - ys.begin());
        const int r1 = int(std::lower_bound(ys.begin(), ys.end(), r.bottom) - ys.begin());
        for (int c = c0; c < c1; ++c)
            for (int row = r0; row < r1; ++row)
                vacant[size_t(c) * rows + row] = 0;
    }
    // Every run of columns, and in it every run of rows free all along.
    CardRect best;
    qint64 bestArea = 0;
    std::vector<char> open(static_cast<size_t>(rows));
    for (int first = 0; first < columns; ++first) {
        std::fill(open.begin(), open.end(), 1);
        for (int last = first; last < columns; ++last) {
            // A row stays open only while every column from first to last is free in it, so
            // widening the run needs just the new column looked at.
            for (int row = 0; row < rows; ++row)
                open[row] = open[row] && vacant[size_t(last) * rows + row];
            const qint64 width = xs[last + 1] - xs[first];
            for (int row = 0; row < rows;) {
                if (!open[row]) {
                    ++row;
                    continue;
                }
                int end = row;
                while (end < rows && open[end])
                    ++end;
                const qint64 area = width * (ys[end] - ys[row]);
                // Strictly larger, so among equal areas the first found stays: the leftmost start,
                // then the narrower run, then the higher one.
                if (area > bestArea) {
                    bestArea = area;
                    best = CardRect(xs[first], ys[row], xs[last + 1], ys[end]);
                }
                row = end;
            }
        }
    }
    return best;
}

namespace {

// What covers the section: each element's turned bounds with its clearance.
std::vector<CardRect> coverings(const CQuindleDoc& doc, int section)
{
    std::vector<CardRect> out;
    for (const ElementPtr& e : doc.Elements()) {
        if (e->m_section != section || e->m_kind == Kind::Background)
            continue;
        const CardRect turned = CElement::RotatedBounds(e->GetRect().Normalized(), e->m_rotation);
        // Not cut to the inner border as in LargestFreeArea, since the box to measure may reach
        // past it.
        out.push_back(CardRect(turned.left - TextPlacement::kClearance, turned.top - TextPlacement::kClearance,
                               turned.right + TextPlacement::kClearance, turned.bottom + TextPlacement::kClearance));
    }
    return out;
}

qint64 overlapOf(const std::vector<CardRect>& covers, const CardRect& box)
{
    qint64 sum = 0;
    for (const CardRect& c : covers) {
        const qint64 w = std::min(c.right, box.right) - std::max(c.left, box.left);
        const qint64 h = std::min(c.bottom, box.bottom) - std::max(c.top, box.top);
        // Both must be positive: a box apart in both directions gives two negatives, whose product
        // would count as cover.
        if (w > 0 && h > 0)
            sum += w * h;
    }
    return sum;
}

} // namespace

qint64 CoveredArea(const CQuindleDoc& doc, int section, const CardRect& box)
{
    return overlapOf(coverings(doc, section), box);
}

CardRect LeastCovered(const CQuindleDoc& doc, int section, const CardRect& box)
{
    const CardRect inside = InsideBorder(doc);
    const int w = box.Width();
    const int h = box.Height();
    // A box too large for the inner border has no place to move to and comes back unchanged.
    if (w > inside.Width() || h > inside.Height())
        return box;
    const std::vector<CardRect> covers = coverings(doc, section);
    constexpr int kStep = 5;
    // The box's own place starts as the best at distance 0, so a grid place wins only by covering
    // strictly less.
    CardRect best = box;
    qint64 bestCover = overlapOf(covers, box);
    qint64 bestDistance = 0;
    for (int y = inside.top; y + h <= inside.bottom; y += kStep) {
        for (int x = inside.left; x + w <= inside.right; x += kStep) {
            const CardRect at(x, y, x + w, y + h);
            const qint64 cover = overlapOf(covers, at);
            const qint64 dx = x - box.left;
            const qint64 dy = y - box.top;
            const qint64 distance = dx * dx + dy * dy;
            if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
                best = at;
                bestCover = cover;
                bestDistance = distance;
            }
        }
    }
    return best;
}

ElementPtr LargestText(const CQuindleDoc& doc, int section, bool textFacesOnly)
{
    ElementPtr largest;
    for (const ElementPtr& e : doc.Elements()) {
        if ((section != 0 && e->m_section != section) || e->m_kind != Kind::Text)
            continue;
        if (textFacesOnly && TextBlock::IsScriptFace(e->m_font.faceName))
            continue;
        if (!largest) {
            largest = e;
            continue;
        }
        // Font heights can be negative, so sizes compare by magnitude: -40 beats 30. Widening
        // before abs keeps the lowest int in range.
        const qint64 height = std::abs(qint64(e->m_font.height));
        const qint64 best = std::abs(qint64(largest->m_font.height));
        const auto area = [](const ElementPtr& t) {
            return qint64(t->GetRect().Width()) * qint64(t->GetRect().Height());
        };
        // On a tie in both height and area the earlier element in the list stays.
        if (height > best || (height == best && area(e) > area(largest)))
            largest = e;
    }
    return largest;
}

CardRect FitText(const QString& text, const LogFont& font, int alignH, int alignV, const CardRect& area,
                 const CardRect& bounds)
{
    const int areaWidth = std::max(area.Width(), 1);
    // The layout font is measured in finer layout units; the division brings the spacing back to
    // card units.
    const qreal spacing =
        QFontMetricsF(TextBlock::LayoutFont(font)).lineSpacing() / TextBlock::kLayoutUnitsPerCardUnit;
    const int lines = std::max(1, linesAtWidth(text, font, areaWidth, alignH, alignV));

    // The narrowest width that keeps the lines the area gives them.
    if (text.trimmed().isEmpty()) {
        // Room for a line to be typed.
        const int width = std::min(areaWidth, kEmptyWidth);
        const int height = int(std::ceil(spacing));
        const int left = alignH == 1 ? area.left + (area.Width() - width) / 2
                         : alignH == 2 ? area.right - width
                                       : area.left;
        // A line taller than the area starts at the area's top instead of above it.
        const int top = area.top + std::max(0, (area.Height() - height) / 2);
        return CardRect(left, top, left + width, top + height);
    }
    int width = areaWidth;
    {
        // Halving search: width always keeps the line count, and widths below low do not. If 37 is
        // the least that works in 100, the trials are 50, 25, 38, 32, 35, 37 and 36, and width
        // ends at 37.
        int low = 1;
        while (low < width) {
            const int middle = low + (width - low) / 2;
            if (linesAtWidth(text, font, middle, alignH, alignV) <= lines)
                width = middle;
            else
                low = middle + 1;
        }
    }
    // Rounded up so the last line is not cut: 3 lines at 14.4 take 44.
    int height = int(std::ceil(lines * spacing));
    // Letters that reach past their advance (a script face's flourishes)
    // get a little more room, within reason.
    for (int grown = 0; grown < 10 && !showsAll(text, font, QSize(width, height), alignH, alignV, lines);
         ++grown) {
        width = std::min(width + 2, areaWidth);
        height += 2;
    }

    int left = area.left;
    if (alignH == 1)
        left += (area.Width() - width) / 2;
    else if (alignH == 2)
        left = area.right - width;
    int top = area.top + (area.Height() - height) / 2;
    // The upper bound wins when both cannot hold. With the area's top at 100 and bounds from 20 to
    // 400, a height of 350 starts at 50 and ends at 400; a height of 390 starts at 20 and runs
    // past the bottom.
    if (height > area.Height())
        top = std::max(bounds.top, std::min(area.top, bounds.bottom - height));
    return CardRect(left, top, left + width, top + height);
}

} // namespace TextPlacement
