/*
 * Draws each greeting as a picture from its list entry. Draw makes the font, turns the text into a
 * path and moves it onto a canvas with room to spare, and only then asks for the flourish, which
 * is placed by the moved text. The layers are painted from back to front: glow, shadow, outline,
 * flourish, letters. The result is trimmed and scaled to its final size at the end, so canvas size
 * and position do not matter to the caller. Make checks the keywords of the list, empties the
 * Greetings folder and runs Draw for the entries on several threads.
 */
#include "LetteringMaker.h"

#include "Flourish.h"
#include "PictureSupport.h"
#include "SourceFile.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace LetteringMaker {

namespace {

// The names Draw hands to CheckOptions; keep them in step with the options read below. The words
// bold and italic are read through Flag and are not in this list.
const QStringList kOptions{
    QStringLiteral("text"),       QStringLiteral("font"),        QStringLiteral("size"),
    QStringLiteral("fill"),       QStringLiteral("outline"),     QStringLiteral("outlinewidth"),
    QStringLiteral("shadow"),     QStringLiteral("shadowalpha"), QStringLiteral("shadowdx"),
    QStringLiteral("shadowdy"),   QStringLiteral("shadowblur"),  QStringLiteral("glow"),
    QStringLiteral("glowradius"), QStringLiteral("flourish"),    QStringLiteral("flourishcolor"),
    QStringLiteral("spacing"),    QStringLiteral("long"),
};

QFont MakeFont(const SourceEntry& entry)
{
    const QString family = entry.RequiredText(QStringLiteral("font"));
    QFont font(family);
    // Set in pixels, so the result does not depend on screen resolution and pixelSize() in Draw
    // returns this value; a font sized in points would return -1 there.
    font.setPixelSize(entry.Int(QStringLiteral("size"), 140));
    font.setBold(entry.Flag(QStringLiteral("bold")));
    font.setItalic(entry.Flag(QStringLiteral("italic")));
    font.setStyleStrategy(QFont::PreferOutline);
    // QFontInfo tells which font was really matched. The comparison is exact, so the list has to
    // spell the family just as Qt reports it, capitals included.
    if (QFontInfo(font).family() != family)
        entry.Fail(QStringLiteral("the font '%1' is not installed (fontconfig gives '%2'); "
                                  "scripts/install-deps.sh installs the fonts the content uses")
                       .arg(family, QFontInfo(font).family()));
    return font;
}

// The text as one filled shape, every line centred on x = 0, the first
// line's baseline at y = 0. Overlapping strokes of joined script letters are
// merged, so an outline runs round the letters and not through them.
QPainterPath TextShape(const SourceEntry& entry, const QFont& font)
{
    const QFontMetricsF metrics(font);
    // With a font height of 160 and spacing 0.8 the baselines lie 128 pixels apart, so the third
    // line sits at y = 256. An empty line draws nothing but still takes up its height.
    const double lineHeight = metrics.height() * entry.Number(QStringLiteral("spacing"), 1.0);
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    const QStringList lines = entry.RequiredText(QStringLiteral("text")).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QPainterPath line;
        line.addText(0, 0, font, lines[i]);
        // These are the bounds of the drawn letters, not of their advance widths, so each line is
        // centred by what is visible.
        const QRectF bounds = line.boundingRect();
        shape.addPath(line.translated(-bounds.center().x(), i * lineHeight));
    }
    return shape.simplified();
}

// The gradient runs between the top and bottom of bounds, so bounds must be taken after the text
// has been moved to its final place.
QBrush FillBrush(const SourceEntry& entry, const QRectF& bounds)
{
    const QList<QColor> colors = entry.Colors(QStringLiteral("fill"));
    if (colors.isEmpty())
        return QBrush(Qt::black);
    if (colors.size() == 1)
        return QBrush(colors.front());
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    // Spreads the colours evenly: three colours land at 0, 0.5 and 1. The single colour was dealt
    // with above, which keeps the divisor from being zero.
    for (int i = 0; i < colors.size(); ++i)
        gradient.setColorAt(double(i) / (colors.size() - 1), colors[i]);
    return QBrush(gradient);
}

// The shape blurred into a soft shadow or glow of `color`.
QImage SoftCopy(const QPainterPath& shape, const QSize& size, const QColor& color, double grow, int blur)
{
    QImage soft(size, QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    QPainter p(&soft);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on the edge of the shape, so a width of 2 * grow extends it by grow on the
    // outside.
    p.setPen(grow > 0 ? QPen(color, 2 * grow, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    p.setBrush(color);
    p.drawPath(shape);
    // The painter has to finish before the pixels are changed directly.
    p.end();
    PictureSupport::BlurAlpha(soft, blur);
    return soft;
}

} // namespace

QImage Draw(const SourceEntry& entry)
{
    entry.CheckOptions(kOptions);
    const QFont font = MakeFont(entry);
    QPainterPath text = TextShape(entry, font);
    const QRectF textBounds = text.boundingRect();
    const double fontSize = font.pixelSize();

    // Room round the letters for the outline, shadow, glow and flourish.
    const double pad = fontSize * 1.4;
    // At font size 140 this leaves 196 pixels above and below and about 313 on each side. Whatever
    // reaches beyond the canvas is cut off, so a larger flourish or a wide shadow offset may need
    // more; spare room costs nothing in the result, as it is trimmed away.
    const QSize size(int(textBounds.width() + 2 * pad * 1.6), int(textBounds.height() + 2 * pad));
    text.translate(size.width() / 2.0 - textBounds.center().x(), pad - textBounds.top());
    // Measured again because the flourish and the gradient need the position after the move.
    const QRectF bounds = text.boundingRect();

    const QString flourishKind = entry.Text(QStringLiteral("flourish"), QStringLiteral("none"));
    const QColor flourishColor = entry.Color(QStringLiteral("flourishcolor"), QColor(0x80, 0x80, 0x80));
    const QPainterPath flourish = Flourish::Shape(flourishKind, bounds, fontSize, entry);

    // Glow and shadow are made from letters and flourish together, while the outline further down
    // follows the letters alone.
    QPainterPath all = text;
    all.addPath(flourish);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const double outlineWidth = entry.Number(QStringLiteral("outlinewidth"), fontSize / 30);
    if (entry.Has(QStringLiteral("glow"))) {
        const double radius = entry.Number(QStringLiteral("glowradius"), fontSize / 10);
        painter.drawImage(
            0, 0,
            SoftCopy(all, size, entry.Color(QStringLiteral("glow"), Qt::white), radius, int(radius * 1.5)));
    }
    if (entry.Has(QStringLiteral("shadow"))) {
        QColor shadow = entry.Color(QStringLiteral("shadow"), Qt::black);
        shadow.setAlpha(entry.Int(QStringLiteral("shadowalpha"), 90));
        const QPointF offset(entry.Number(QStringLiteral("shadowdx"), fontSize / 28),
                             entry.Number(QStringLiteral("shadowdy"), fontSize / 22));
        // An outline makes the letters wider, so the shadow grows by the same amount; otherwise
        // the outline would cover part of it.
        const double grow = entry.Has(QStringLiteral("outline")) ? outlineWidth : 0;
        painter.drawImage(offset, SoftCopy(all, size, shadow, grow,
                                           entry.Int(QStringLiteral("shadowblur"), int(fontSize / 24))));
    }
    // The outline goes behind the fill at twice its width, so only its outer
    // half shows and the letters keep their own weight.
    if (entry.Has(QStringLiteral("outline"))) {
        painter.setPen(QPen(entry.Color(QStringLiteral("outline"), Qt::black), 2 * outlineWidth,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(text);
    }
    // Clears the outline pen, which would otherwise be stroked round the flourish and the letters
    // too. The letters come last and so lie over any flourish that touches them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(flourishColor);
    painter.drawPath(flourish);
    painter.setBrush(FillBrush(entry, bounds));
    painter.drawPath(text);
    painter.end();

    // The long side fixes the final size, so the font size mainly decides how finely the lettering
    // is drawn before scaling. With 800 the drawing takes 780 pixels and the margins 10 each.
    const int longSide = entry.Int(QStringLiteral("long"), 800);
    return PictureSupport::TrimAndFit(image, longSide, 10);
}

int Make(const QString& listFile, const QString& outputFolder)
{
    QList<SourceEntry> entries;
    for (const SourceEntry& entry : SourceFile::Read(listFile)) {
        if (entry.keyword != u"greeting")
            entry.Fail(QStringLiteral("unknown keyword '%1'").arg(entry.keyword));
        entries.append(entry);
    }
    QDir folder(QDir(outputFolder).filePath(QStringLiteral("Greetings")));
    folder.removeRecursively();
    // The keywords are already checked here, but errors in fonts, colours or flourishes surface
    // inside Draw, after the old pictures are gone. Text that draws nothing gives a null picture,
    // which SavePng rejects.
    PictureSupport::ParallelFor(int(entries.size()), [&](int i) {
        PictureSupport::SavePng(Draw(entries[i]),
                                folder.filePath(entries[i].Word(0) + QStringLiteral(".png")));
    });
    return int(entries.size());
}

} // namespace LetteringMaker
