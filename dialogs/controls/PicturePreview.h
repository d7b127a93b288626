#pragma once

#include <QImage>
#include <QWidget>

// The preview area of the picture file dialog: a picture at its own size,
// centred, when it fits; otherwise scaled to the area's width when it is
// wider than high (centred vertically), else to the area's height (centred
// horizontally), keeping its proportions.
class PicturePreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 200;

    explicit PicturePreview(QWidget* parent = nullptr);

    // `picture` may be a reduced copy of a picture of `fullSize` pixels; it
    // is placed as the full picture would be.
    void SetPicture(const QImage& picture, QSize fullSize);
    void Clear();
    const QImage& Picture() const { return m_picture; }
    bool HasPicture() const { return !m_picture.isNull(); }

    // Where a picture of `picture` pixels lands in an `area`.
    static QRect Placement(QSize picture, QSize area);

    QSize sizeHint() const override { return QSize(kSide, kSide); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QSize m_fullSize;
};
