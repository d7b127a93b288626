#pragma once

#include <QWidget>

// The plain grey corner between the two rulers of a card window.
class CParentView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRgb kColour = 0xFFC0C0C0;

    explicit CParentView(QWidget* parent = nullptr) : QWidget(parent) {}
    QSize sizeHint() const override { return QSize(130, 50); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
