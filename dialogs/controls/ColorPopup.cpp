/*
 * Builds the drop-down palette once, in the constructor: the default entry, a grid of swatch
 * buttons filled from a fixed table, and the entry for more colours. Each button's click is turned
 * into one of the three signals and closes the popup, which then deletes itself. The static
 * lookups read the same table, so a cell's index means the same colour and name everywhere.
 */
#include "dialogs/controls/ColorPopup.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct PaletteColor
{
    QRgb color;
    const char* name;
};

// The order is the order on screen, row by row, and the index is what CellColor, CellName and Cell
// take. A change of kColumns or kRows needs a matching table: extra entries do not compile, and
// absent ones become zero colours without a name.
constexpr PaletteColor kPalette[ColorPopup::kCellCount] = {
    {0xFF000000, "Black"},
    {0xFF993300, "Brown"},
    {0xFF333300, "Olive Green"},
    {0xFF003300, "Dark Green"},
    {0xFF003366, "Dark Teal"},
    {0xFF000080, "Dark Blue"},
    {0xFF333399, "Indigo"},
    {0xFF333333, "Gray-80%"},
    {0xFF800000, "Dark Red"},
    {0xFFFF6600, "Orange"},
    {0xFF808000, "Dark Yellow"},
    {0xFF008000, "Green"},
    {0xFF008080, "Teal"},
    {0xFF0000FF, "Blue"},
    {0xFF666699, "Blue-Gray"},
    {0xFF808080, "Gray-50%"},
    {0xFFFF0000, "Red"},
    {0xFFFF9900, "Light Orange"},
    {0xFF99CC00, "Lime"},
    {0xFF339966, "Sea Green"},
    {0xFF33CCCC, "Aqua"},
    {0xFF3366FF, "Light Blue"},
    {0xFF800080, "Violet"},
    {0xFF969696, "Gray-40%"},
    {0xFFFF00FF, "Pink"},
    {0xFFFFCC00, "Gold"},
    {0xFFFFFF00, "Yellow"},
    {0xFF00FF00, "Bright Green"},
    {0xFF00FFFF, "Turquoise"},
    {0xFF00CCFF, "Sky Blue"},
    {0xFF993366, "Plum"},
    {0xFFC0C0C0, "Gray-25%"},
    {0xFFFF99CC, "Rose"},
    {0xFFFFCC99, "Tan"},
    {0xFFFFFF99, "Light Yellow"},
    {0xFFCCFFCC, "Light Green"},
    {0xFFCCFFFF, "Light Turquoise"},
    {0xFF99CCFF, "Pale Blue"},
    {0xFFCC99FF, "Lavender"},
    {0xFFFFFFFF, "White"},
};

constexpr int kCellSize = 18;
constexpr int kSwatchSize = 12;

QPixmap swatch(QRgb color, QSize size)
{
    // QColor::fromRgb drops the alpha, so the swatch is opaque whatever is passed in.
    QPixmap pixmap(size);
    pixmap.fill(QColor::fromRgb(color));
    QPainter p(&pixmap);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel outline covers one pixel more than the rectangle's size, hence the minus one:
    // for a 12-pixel swatch the rectangle is 11 wide and its line falls on pixels 0 and 11.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return pixmap;
}

} // namespace

ColorPopup::ColorPopup(QRgb defaultColor, const QString& defaultText, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("palette"));
    setFrameShape(QFrame::StyledPanel);
    // Whoever opens the popup must not keep a plain pointer to it, as closing it by any means, a
    // click outside included, deletes it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    m_default = new QToolButton(this);
    m_default->setObjectName(QStringLiteral("default"));
    m_default->setText(defaultText);
    m_default->setIcon(swatch(defaultColor, QSize(kSwatchSize, kSwatchSize)));
    m_default->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_default->setAutoRaise(true);
    m_default->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_default);
    connect(m_default, &QToolButton::clicked, this, [this] {
        Q_EMIT defaultChosen();
        close();
    });

    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    for (int i = 0; i < kCellCount; ++i) {
        auto* cell = new QToolButton(this);
        cell->setObjectName(QStringLiteral("cell%1").arg(i));
        cell->setToolTip(CellName(i));
        cell->setIcon(swatch(kPalette[i].color, QSize(kSwatchSize, kSwatchSize)));
        cell->setIconSize(QSize(kSwatchSize, kSwatchSize));
        cell->setFixedSize(kCellSize, kCellSize);
        cell->setAutoRaise(true);
        // Integer division gives the row and the remainder the column: cell 19, "Sea Green", lands
        // in row 2, column 3, both counted from 0.
        grid->addWidget(cell, i / kColumns, i % kColumns);
        // The lambda takes its own copy of the colour, since the loop index has moved on by the
        // time the cell is clicked.
        const QRgb color = kPalette[i].color;
        connect(cell, &QToolButton::clicked, this, [this, color] {
            Q_EMIT colorChosen(color);
            close();
        });
        m_cells.append(cell);
    }
    layout->addLayout(grid);

    m_more = new QToolButton(this);
    m_more->setObjectName(QStringLiteral("more"));
    m_more->setText(QStringLiteral("More Colors..."));
    m_more->setAutoRaise(true);
    m_more->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_more);
    connect(m_more, &QToolButton::clicked, this, [this] {
        // Here the popup closes before the signal, the reverse of the other entries, so it no
        // longer holds the mouse and keyboard when a receiver opens a dialog. Emitting afterwards
        // works because close() only schedules the deletion.
        close();
        Q_EMIT moreRequested();
    });
}

QRgb ColorPopup::CellColor(int index)
{
    // An index out of range gives opaque black, which is also the colour of cell 0, so the result
    // alone does not tell the two apart.
    return index >= 0 && index < kCellCount ? kPalette[index].color : 0xFF000000;
}

QString ColorPopup::CellName(int index)
{
    // Out of range the name is a null string, unlike that of a real cell.
    return index >= 0 && index < kCellCount ? QString::fromLatin1(kPalette[index].name) : QString();
}

QToolButton* ColorPopup::Cell(int index) const
{
    // Returns null out of range, so callers with an unchecked index must test the result.
    return index >= 0 && index < m_cells.size() ? m_cells[index] : nullptr;
}
