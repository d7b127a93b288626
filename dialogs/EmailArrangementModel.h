#pragma once

#include <QWidget>

// The small model of an e-mail picture's arrangement: a 40-pixel square per
// section on a 50-pixel grid, labelled with the sections' names ("Front",
// "Inside 1", "Inside 2" and "Back"; "Front" and "Back" for a postcard),
// placed as the arrangement places the sections.
class EmailArrangementModel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGrid = 50;
    static constexpr int kSquare = 40;

    explicit EmailArrangementModel(QWidget* parent = nullptr);

    void SetArrangement(int arrangement, int currentSection, int foldType);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_arrangement = 1;
    int m_currentSection = 1;
    int m_foldType = 0;
};
