#pragma once

#include <QWidget>
#include <array>

// The card window's client: six panes in two rows and three columns, with
// one-pixel bars between them that the mouse can drag. The first two columns
// and the first row keep their sizes; the last column and row take the rest.
class CRulerSplitterWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 2;
    static constexpr int kColumns = 3;
    static constexpr int kBar = 1;

    explicit CRulerSplitterWnd(QWidget* parent = nullptr);

    // Puts a widget into a pane (the splitter takes it over; an earlier one
    // there is deleted).
    void SetPane(int row, int column, QWidget* widget);
    QWidget* Pane(int row, int column) const;

    void SetColumnWidth(int column, int width);
    void SetRowHeight(int row, int height);
    int ColumnWidth(int column) const;
    int RowHeight(int row) const;

    // Where a pane lies in the splitter.
    QRect PaneRect(int row, int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Which bar is at p: the column or row whose far edge it is, or -1.
    int columnBarAt(QPoint p) const;
    int rowBarAt(QPoint p) const;
    void layoutPanes();

    std::array<std::array<QWidget*, kColumns>, kRows> m_panes{};
    std::array<int, kColumns - 1> m_columnWidths{80, 20};
    std::array<int, kRows - 1> m_rowHeights{20};
    int m_dragColumn = -1;
    int m_dragRow = -1;
};
