#pragma once

#include <QGroupBox>
#include <QImage>

// A "Preview" group box that paints a picture inside itself with a black
// frame one pixel wide around it, or nothing when it has no picture.
class PreviewGroup : public QGroupBox
{
    Q_OBJECT

public:
    enum class Fit
    {
        // Half the picture's pixel size; smaller still when that does not fit.
        Half,
        // Shrunk by steps of 0.8 (truncated each time) until it is no wider
        // than the group less 20 pixels and no higher than the group less 30.
        FifthSteps,
    };

    // `offset`: where the picture's top-left corner lies in the group.
    PreviewGroup(const QString& title, QPoint offset, Fit fit, QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    // Where the picture is drawn now (empty without one).
    QRect PictureRect() const;

    // The size the 0.8 steps give a picture in a group of `group` pixels.
    static QSize ShrinkByFifths(QSize picture, QSize group);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_offset;
    Fit m_fit;
    QImage m_picture;
};
