#pragma once

#include "platform/MeasureUnit.h"
#include "view/ViewMapping.h"

#include <QList>
#include <QWidget>

// A ruler beside the design view, horizontal above it or vertical to its
// left. It measures the page in the unit of the user's lengths (inches,
// centimetres, hundredths of an inch) from the page's top-left corner (0
// there, negative numbers on the desk before it), follows the view's zoom
// and scrolling, and marks the mouse over the view.
class CRulerView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kThickness = 20;
    static constexpr QRgb kMarkColor = 0xFFFF6EFF;

    CRulerView(Qt::Orientation orientation, QWidget* parent = nullptr);

    bool IsHorizontal() const { return m_horizontal; }
    // Takes the view's mapping (its zoom and scrolling) and draws the ruler
    // afresh when the ticks move (which also removes the marks left by
    // releases).
    void SetMapping(const ViewMapping& mapping);
    const ViewMapping& Mapping() const { return m_mapping; }
    // The unit it counts in: the one the user's lengths are shown in.
    static MeasureUnit MeasuringUnit() { return Measure::CurrentUnit(); }
    // Marks the mouse at a pixel of the view's client area (the ruler takes
    // its own coordinate). A final mark stays until the ruler is drawn
    // afresh; the next move then leaves it alone.
    void ShowMark(QPoint viewPixel, bool final);
    // The mark the next move replaces, -1 when none.
    int MarkPosition() const { return m_mark; }

    // Where the ticks fall on a ruler of `length` pixels: whole inches or
    // centimetres are major ticks with their number (hundredths count a
    // hundred an inch), halves are
    // middle ticks, and the finer divisions (eighths of an inch,
    // millimetres) show where they are three and a half pixels apart or more.
    struct Tick
    {
        int position;
        enum Level
        {
            Major,
            Middle,
            Minor
        } level;
        QString label; // the number of a major tick that is labelled
    };
    static QList<Tick> Ticks(const ViewMapping& mapping, Qt::Orientation orientation, MeasureUnit unit,
                             int length);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect MarkRect(int position) const;

    bool m_horizontal;
    ViewMapping m_mapping;
    int m_mark = -1;
    QList<int> m_keptMarks; // final marks, until the next fresh drawing
};
