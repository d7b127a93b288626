/*
 * Lays six child widgets out in a grid and lets the mouse drag the bars between them. PaneRect
 * turns the stored sizes into geometry, and layout, size getters and bar hit tests all go through
 * it. A press records the bar, moves feed the size setters, which lay the panes out again, and the
 * release forgets the bar.
 */
#include "app/CRulerSplitterWnd.h"

#include <QMouseEvent>
#include <QPainter>

CRulerSplitterWnd::CRulerSplitterWnd(QWidget* parent) : QWidget(parent)
{
    // Moves must arrive with no button down for the cursor to change over a bar.
    setMouseTracking(true);
}

void CRulerSplitterWnd::SetPane(int row, int column, QWidget* widget)
{
    QWidget*& slot = m_panes[row][column];
    // Without this return, setting the same widget again would delete it.
    if (slot == widget)
        return;
    delete slot;
    slot = widget;
    if (widget) {
        // setParent() hides a widget, hence the show() after it.
        widget->setParent(this);
        widget->show();
    }
    layoutPanes();
}

QWidget* CRulerSplitterWnd::Pane(int row, int column) const
{
    return m_panes[row][column];
}

void CRulerSplitterWnd::SetColumnWidth(int column, int width)
{
    // The last column has no stored width; a request for it changes nothing.
    if (column >= 0 && column < kColumns - 1)
        m_columnWidths[column] = std::max(0, width);
    layoutPanes();
}

void CRulerSplitterWnd::SetRowHeight(int row, int height)
{
    if (row >= 0 && row < kRows - 1)
        m_rowHeights[row] = std::max(0, height);
    layoutPanes();
}

int CRulerSplitterWnd::ColumnWidth(int column) const
{
    return PaneRect(0, column).width();
}

int CRulerSplitterWnd::RowHeight(int row) const
{
    return PaneRect(row, 0).height();
}

// With widths 80 and 20, column 1 starts at 81 and column 2 at 102, which leaves it 298 of 400
// pixels. The clamping gives panes beyond a small window's edge an empty size, not a negative one.
QRect CRulerSplitterWnd::PaneRect(int row, int column) const
{
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += m_columnWidths[c] + kBar;
    int y = 0;
    for (int r = 0; r < row; ++r)
        y += m_rowHeights[r] + kBar;
    const int w = column < kColumns - 1 ? m_columnWidths[column] : width() - x;
    const int h = row < kRows - 1 ? m_rowHeights[row] : height() - y;
    return QRect(std::min(x, width()), std::min(y, height()), std::max(0, std::min(w, width() - x)),
                 std::max(0, std::min(h, height() - y)));
}

void CRulerSplitterWnd::layoutPanes()
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (m_panes[r][c])
                m_panes[r][c]->setGeometry(PaneRect(r, c));
        }
    }
    update();
}

void CRulerSplitterWnd::resizeEvent(QResizeEvent*)
{
    layoutPanes();
}

void CRulerSplitterWnd::paintEvent(QPaintEvent*)
{
    // Only the one-pixel bars between the panes show: button shadow colour.
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
}

int CRulerSplitterWnd::columnBarAt(QPoint p) const
{
    for (int c = 0; c < kColumns - 1; ++c) {
        const QRect pane = PaneRect(0, c);
        const int bar = pane.right() + 1;
        // One pixel of slack on both sides: a bar at 80 answers to x 79 through 81.
        if (p.x() >= bar - 1 && p.x() <= bar + kBar)
            return c;
    }
    return -1;
}

int CRulerSplitterWnd::rowBarAt(QPoint p) const
{
    const QRect pane = PaneRect(0, 0);
    const int bar = pane.bottom() + 1;
    if (p.y() >= bar - 1 && p.y() <= bar + kBar)
        return 0;
    return -1;
}

void CRulerSplitterWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_dragColumn = columnBarAt(p);
        // Where the bars cross, the column bar wins, so a drag moves one bar at a time.
        m_dragRow = m_dragColumn < 0 ? rowBarAt(p) : -1;
    }
    QWidget::mousePressEvent(event);
}

void CRulerSplitterWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_dragColumn >= 0) {
        // The new width counts from the column's own left edge: dragging column 1, which starts at
        // 81, to x 120 makes it 39 wide.
        const int left = PaneRect(0, m_dragColumn).left();
        SetColumnWidth(m_dragColumn, p.x() - left);
    } else if (m_dragRow >= 0) {
        SetRowHeight(m_dragRow, p.y());
    } else if (columnBarAt(p) >= 0) {
        setCursor(Qt::SplitHCursor);
    } else if (rowBarAt(p) >= 0) {
        setCursor(Qt::SplitVCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void CRulerSplitterWnd::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragColumn = -1;
    m_dragRow = -1;
    QWidget::mouseReleaseEvent(event);
}
