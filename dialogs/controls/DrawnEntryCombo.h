#pragma once

#include <QComboBox>

class QPainter;

// A drop-down list that draws its entries itself, a framed sample beside a
// small label, both in the open list and in the closed field (dimmed while
// the list is disabled). The fill pattern and the colour lists are made of
// it; each says how one entry looks.
class DrawnEntryCombo : public QComboBox
{
    Q_OBJECT

public:
    // Paints entry `index` into `rect` (the background is painted already).
    virtual void PaintEntry(QPainter& painter, const QRect& rect, int index) const = 0;

protected:
    // The width of a sample's frame, in pixels.
    static constexpr int kFrameWidth = 2;

    // Entries are at least `entryHeight` pixels high.
    DrawnEntryCombo(QWidget* parent, int entryHeight);

    void paintEvent(QPaintEvent* event) override;

    // The frame around a sample: black, two pixels wide, inside `sample`.
    static void DrawSampleFrame(QPainter& painter, const QRect& sample);
    // The entries' label: Arial 8 points, black, at the left of `rect` and
    // in the middle of its height.
    static void DrawLabel(QPainter& painter, const QRect& rect, const QString& text);
};
