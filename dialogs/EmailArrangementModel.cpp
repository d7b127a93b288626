/*
 * Draws a small diagram of how an e-mail picture lays out the card's sections. SetArrangement
 * stores the three inputs and asks for a repaint; paintEvent then takes the positions from
 * EmailPicture::Places, so the diagram follows the same layout code.
 */
#include "dialogs/EmailArrangementModel.h"

#include "document/CardLayout.h"
#include "export/EmailPicture.h"

#include <QPainter>

namespace {

constexpr int kGridMargin = 5;

} // namespace

EmailArrangementModel::EmailArrangementModel(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(sizeHint());
}

void EmailArrangementModel::SetArrangement(int arrangement, int currentSection, int foldType)
{
    m_arrangement = arrangement;
    m_currentSection = currentSection;
    m_foldType = foldType;
    update();
}

QSize EmailArrangementModel::sizeHint() const
{
    // The widest and tallest arrangements are four sections in a row.
    return QSize(4 * kGrid + 2 * kGridMargin, 4 * kGrid + 2 * kGridMargin);
}

void EmailArrangementModel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font(QStringLiteral("Arial Narrow"));
    font.setPixelSize(11);
    p.setFont(font);
    for (const EmailPicture::Place& place :
         EmailPicture::Places(m_arrangement, kGrid, kGrid, m_currentSection, m_foldType)) {
        // Squares are 40 pixels on a 50-pixel grid, which leaves a 10-pixel gap between
        // neighbours.
        const QRect square(place.at + QPoint(kGridMargin, kGridMargin), QSize(kSquare, kSquare));
        p.setPen(palette().color(QPalette::WindowText));
        p.setBrush(QColor(255, 255, 255));
        // A one-pixel outline reaches one pixel past the rectangle's size, so it is shrunk to keep
        // the square at 40 pixels.
        p.drawRect(square.adjusted(0, 0, -1, -1));
        p.drawText(square, Qt::AlignCenter | Qt::TextWordWrap,
                   CardLayout::SectionName(m_foldType, place.section));
    }
}
