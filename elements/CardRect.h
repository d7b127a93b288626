#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <algorithm>

// A rectangle in card units (1/100 inch) given by its four edges, as the
// card stores it: right and bottom are edges, not the last unit inside, so
// width = right - left. (QRect's right() is one less than that.)
struct CardRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CardRect() = default;
    constexpr CardRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // The rectangle spanned by two corners, normalised.
    static constexpr CardRect FromCorners(QPoint a, QPoint b)
    {
        return CardRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                        std::max(a.y(), b.y()));
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // Centre with integer division.
    constexpr QPoint Center() const { return QPoint((left + right) / 2, (top + bottom) / 2); }

    constexpr CardRect Normalized() const
    {
        return CardRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom));
    }
    constexpr CardRect Offset(int dx, int dy) const
    {
        return CardRect(left + dx, top + dy, right + dx, bottom + dy);
    }
    constexpr CardRect Inflated(int dx, int dy) const
    {
        return CardRect(left - dx, top - dy, right + dx, bottom + dy);
    }
    // Left and top edges inside, right and bottom edges outside.
    constexpr bool Contains(QPoint p) const
    {
        return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
    }
    // The smallest rectangle holding both (an empty one is ignored).
    constexpr CardRect United(const CardRect& o) const
    {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return CardRect(std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                        std::max(bottom, o.bottom));
    }
    constexpr CardRect Intersected(const CardRect& o) const
    {
        CardRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                   std::min(bottom, o.bottom));
        return r.IsEmpty() ? CardRect() : r;
    }

    QRectF ToRectF() const { return QRectF(left, top, Width(), Height()); }

    constexpr bool operator==(const CardRect&) const = default;
};
