#pragma once

#include <QSlider>
#include <QtGlobal>

// A horizontal slider that tells when the user has finished moving it:
// after a drag, a click on the groove, a key or a turn of the wheel. The
// transparency sliders of the panel and the shadow dialog are made of it.
class TrackBar : public QSlider
{
    Q_OBJECT

public:
    static constexpr int kTickInterval = 20;
    static constexpr int kLineStep = 5;
    static constexpr int kPageStep = 10;
    // The slider never loads further than this, so a nearly invisible element
    // still shows a little of itself.
    static constexpr int kHighestLoaded = 250;

    explicit TrackBar(QWidget* parent = nullptr);

    // A transparency slider from 0 to `maximum`.
    void SetUpTransparency(int maximum);

    // The position that shows an opacity: 255 - opacity, at most 250.
    static int PositionForOpacity(int opacity);
    // The opacity a position stands for.
    static quint8 OpacityForPosition(int position);
    // The value text beside the slider: "(position)".
    static QString PositionText(int position);

Q_SIGNALS:
    void trackEnded();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
