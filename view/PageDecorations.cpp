#include "view/PageDecorations.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace {

// The text after the inch mark, by fold type.
QString foldNote(int foldType)
{
    switch (foldType) {
    case FoldQuarterSide:
        return QStringLiteral(", Fold: Quarter-fold Side-Flip");
    case FoldQuarterTop:
        return QStringLiteral(", Fold: Quarter-fold Top-Flip");
    case FoldHalfSide:
        return QStringLiteral(", Fold: Half-fold Side-Flip (2-Sided)");
    case FoldHalfTop:
        return QStringLiteral(", Fold: Half-fold Top-Flip (2-Sided)");
    case FoldPostcard:
        return QStringLiteral(", Postcard, No-fold 2-Sided");
    case FoldNoteSide:
        return QStringLiteral(", Fold: NoteCard Side-Flip (2 cards per sheet)");
    case FoldNoteTop:
        return QStringLiteral(", Fold: NoteCard Top-Flip (2 cards per sheet)");
    default:
        return QString();
    }
}

// The note keeps its place and pixel size at every zoom.
const QRect kNoteRect(QPoint(5, 5), QPoint(499, 29));
constexpr int kNoteFontHeight = 16;

// A one-pixel line from a to b, the end point itself not drawn.
void lineTo(QPainter& p, QPoint a, QPoint b)
{
    if (a == b)
        return;
    const QPoint end(b.x() - (b.x() > a.x()   ? 1
                              : b.x() < a.x() ? -1
                                              : 0),
                     b.y() - (b.y() > a.y()   ? 1
                              : b.y() < a.y() ? -1
                                              : 0));
    p.drawLine(a, end);
}

// The outline of a rectangle given by its edges, covering left..right-1 and
// top..bottom-1.
void frame(QPainter& p, const PixelRect& r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const QPoint tl(r.left, r.top), tr(r.right - 1, r.top), br(r.right - 1, r.bottom - 1),
        bl(r.left, r.bottom - 1);
    p.drawLine(tl, tr);
    p.drawLine(tr, br);
    p.drawLine(br, bl);
    p.drawLine(bl, tl);
}

QPen cosmetic(QRgb color, Qt::PenStyle style)
{
    QPen pen{QColor::fromRgba(color)};
    pen.setWidth(0);
    pen.setStyle(style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

namespace PageDecorations {

QString SheetNote(int foldType, int sectionWidth, int sectionHeight)
{
    const QSize sheet = CardLayout::SheetSizeFromSection(foldType, sectionWidth, sectionHeight);
    return QString::asprintf("Sheet to use: %2.2f x %2.2f", sheet.width() * 0.01, sheet.height() * 0.01) +
           QLatin1Char('"') + foldNote(foldType);
}

void Draw(QPainter& painter, const ViewMapping& mapping, const Options& options)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const int m = CQuindleDoc::kPageMargin;
    const CardRect page(m, m, mapping.SectionWidth() + m, mapping.SectionHeight() + m);
    auto at = [&](int x, int y) { return mapping.CardToScreen(QPoint(x, y)); };

    // The lines lie on whole card units from the page's top-left corner, so
    // they meet the rulers' marks at every zoom.
    if (options.grid.displayGrid != 0 && options.grid.gridSize > 0 &&
        mapping.CardToPixels(options.grid.gridSize) > 0) {
        const int step = options.grid.gridSize;
        painter.setPen(
            cosmetic(options.grid.gridColor, options.grid.gridType == 0 ? Qt::DotLine : Qt::SolidLine));
        for (int x = page.left; x < page.right; x += step)
            lineTo(painter, at(x, page.top), at(x, page.bottom));
        for (int y = page.top; y < page.bottom; y += step)
            lineTo(painter, at(page.left, y), at(page.right, y));
    }

    // The dotted border shows the area the print warning asks to keep
    // elements inside.
    if (options.innerBorder) {
        const int inset = CQuindleDoc::kInnerBorder;
        const QPoint a = at(page.left + inset, page.top + inset);
        const QPoint b = at(page.right - inset, page.bottom - inset);
        painter.setPen(cosmetic(kInnerBorderColor, Qt::DotLine));
        frame(painter, PixelRect(a.x(), a.y(), b.x(), b.y()));
    }

    // The note keeps its place and pixel size at every zoom, and scrolls
    // with the page.
    painter.save();
    painter.translate(-mapping.Scroll());
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kNoteFontHeight);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A note longer than its place (the note-card folds') grows to the
    // right instead of being cut at both ends.
    const QString note = SheetNote(options.foldType, mapping.SectionWidth(), mapping.SectionHeight());
    QRect noteRect = kNoteRect;
    noteRect.setWidth(std::max(noteRect.width(), QFontMetrics(font).horizontalAdvance(note) + 2));
    painter.drawText(noteRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, note);
    painter.restore();

    const QPoint a = at(page.left, page.top);
    const QPoint b = at(page.right, page.bottom);
    painter.setPen(cosmetic(0xFF000000, Qt::SolidLine));
    frame(painter, PixelRect(a.x(), a.y(), b.x(), b.y()));
    painter.restore();
}

} // namespace PageDecorations
