#pragma once

#include <QList>
#include <QWidget>

// A ruler beside the design view, horizontal above it or vertical to its
// left: tick marks that follow the view's zoom and scrolling (a short tick
// every zoom x 20 pixels, a long one every five of them), and a mark that
// follows the mouse over the view. The rulers carry no numbers.
class CRulerView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kThickness = 20;
    static constexpr QRgb kMarkColor = 0xFFFF6EFF;

    CRulerView(Qt::Orientation orientation, QWidget* parent = nullptr);

    bool IsHorizontal() const { return m_horizontal; }
    // Takes the view's zoom and draws the ruler afresh (which also removes
    // the marks left by releases).
    void SetZoom(float zoom);
    // Takes the card point at the view's top-left corner, which the ticks
    // follow (the ruler's own axis of it).
    void SetScrollOrigin(QPoint origin);
    float Zoom() const { return m_zoom; }
    // Marks the mouse at a pixel of the view's client area (the ruler takes
    // its own coordinate). A final mark stays until the ruler is drawn
    // afresh; the next move then leaves it alone.
    void ShowMark(QPoint viewPixel, bool final);
    // The mark the next move replaces, -1 when none.
    int MarkPosition() const { return m_mark; }

    // Where the ticks fall for a ruler of `length` pixels: long ticks are
    // reported with `isLong` set.
    struct Tick
    {
        int position;
        bool isLong;
    };
    static QList<Tick> Ticks(float zoom, int scrollOriginUnits, int length);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect MarkRect(int position) const;

    bool m_horizontal;
    float m_zoom = 1.0f;
    int m_scrollOrigin = 0; // card units along the ruler
    int m_mark = -1;
    QList<int> m_keptMarks; // final marks, until the next fresh drawing
};
