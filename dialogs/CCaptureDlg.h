#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

// The screen capture window: it covers the screen with a picture of it and
// lets the user mark an area, either by dragging or by clicking two corners
// (after the first click the rubber band follows the mouse until the
// second). The result is the marked area of the picture, or none when the
// area is too small (the user is told) or the capture is cancelled with Esc
// or the right button.
class CCaptureDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kId = 327;
    // The rubber band is drawn as exclusive-or of this grey.
    static constexpr QRgb kBandColor = 0xFFC0C0C0;

    // `screen` is the screen's picture in its own pixels; the window covers
    // `area` (the screen's geometry on the desktop).
    CCaptureDlg(const QImage& screen, QRect area, QWidget* parent = nullptr);

    // The captured pixels, or a null picture.
    const QImage& Result() const { return m_result; }
    // What the mouse has done so far: presses counted, the band's corners.
    int PressCount() const { return m_presses; }
    bool BandShown() const { return m_bandShown; }
    QPoint BandStart() const { return m_start; }
    QPoint BandCorner() const { return m_corner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A point of the window in the picture's pixels.
    QPoint ToPicture(QPoint window) const;
    void Finish(QPoint end);

    QImage m_screen;
    QImage m_result;
    int m_presses = 0;
    bool m_bandShown = false;
    QPoint m_start;
    QPoint m_corner;
};
