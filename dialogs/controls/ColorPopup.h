#pragma once

#include <QFrame>
#include <QRgb>

class QToolButton;

// The palette a colour button drops down: the button's default colour on
// top, the usual forty colours below it, and "More Colors..." for any other.
class ColorPopup : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 5;
    static constexpr int kCellCount = kColumns * kRows;

    ColorPopup(QRgb defaultColor, const QString& defaultText, QWidget* parent);

    // The colour of palette cell `index` (row by row) and its name.
    static QRgb CellColor(int index);
    static QString CellName(int index);

    QToolButton* DefaultEntry() const { return m_default; }
    QToolButton* Cell(int index) const;
    QToolButton* MoreEntry() const { return m_more; }

Q_SIGNALS:
    void defaultChosen();
    void colorChosen(QRgb color);
    void moreRequested();

private:
    QToolButton* m_default;
    QToolButton* m_more;
    QList<QToolButton*> m_cells;
};
