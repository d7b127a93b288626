#pragma once

#include <QPoint>
#include <cmath>

// Where an element is drawn on a printed sheet or an exported picture: the
// cell (column, row) of a grid of cells and the sheet's margins and gaps.
// Margins and gaps are in inches, cell sizes in card units. The neutral
// placement (column 1, row 1, no margins) draws the element where it is.
struct Placement
{
    int column = 1;
    int row = 1;
    float leftMargin = 0.0f;
    float topMargin = 0.0f;
    float verticalGap = 0.0f;
    float horizontalGap = 0.0f;
    int cellWidth = 0;
    int cellHeight = 0;

    // Shifted by (fx, fy) inches: what printing and export use.
    static Placement Shifted(float fx, float fy)
    {
        Placement p;
        p.leftMargin = fx;
        p.topMargin = fy;
        return p;
    }

    // The shift in card units; every product with 100 is truncated before
    // the sums.
    QPoint Offset() const
    {
        const int x = (cellWidth + int(100.0f * horizontalGap)) * (column - 1) + int(100.0f * leftMargin);
        const int y = (cellHeight + int(100.0f * verticalGap)) * (row - 1) + int(100.0f * topMargin);
        return QPoint(x, y);
    }
};
