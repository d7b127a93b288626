/*
 * Turns a list of clip-art entries into PNG files, one for each entry. ReadList checks the whole
 * list first and gives Make a fixed set of pieces. Make then empties the Graphics folder and has
 * several threads render, trim and save the pieces, sharing nothing but that read-only list.
 * Sketch sends a plain list of SVG files through the same render and trim steps at a small size. A
 * null image stands for a drawing that gave nothing: Make reports it as an error, while Sketch
 * passes over it.
 */
#include "ClipArtMaker.h"

#include "PictureSupport.h"
#include "SourceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace ClipArtMaker {

namespace {

constexpr int kDefaultLongSide = 500;
// Clear pixels kept round every piece, so a piece never touches its edge.
constexpr int kMargin = 8;

// ReadList fills this by position, so the order of the fields must match the order of its
// initialiser.
struct Piece
{
    // Kept so that a failure found while rendering can still be reported through the list entry it
    // came from.
    SourceEntry entry;
    QString theme;
    QString name;
    QString svg;
    int longSide = kDefaultLongSide;
};

// Renders an SVG with its longer side `renderSide` pixels; null when the
// file does not load.
QImage RenderSvg(const QString& path, int renderSide)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    // The view box gives the proportions; the default size stands in when the view box is empty. A
    // 400 x 300 view box with renderSide 1000 gives a 1000 x 750 image.
    QSizeF size = renderer.viewBoxF().size();
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        return {};
    const QSize pixels = size.scaled(renderSide, renderSide, Qt::KeepAspectRatio).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), pixels));
    return image;
}

QList<Piece> ReadList(const QString& listFile, const QString& svgFolder)
{
    QList<Piece> pieces;
    QString theme;
    // A theme line holds for the art lines after it, until the next theme line.
    for (const SourceEntry& entry : SourceFile::Read(listFile)) {
        if (entry.keyword == u"theme") {
            theme = entry.Word(0);
        } else if (entry.keyword == u"art") {
            entry.CheckOptions({QStringLiteral("long")});
            if (theme.isEmpty())
                entry.Fail(QStringLiteral("an art entry before any theme"));
            Piece piece{entry, theme, entry.Word(0), QDir(svgFolder).filePath(entry.Word(1)),
                        entry.Int(QStringLiteral("long"), kDefaultLongSide)};
            if (!QFileInfo::exists(piece.svg))
                entry.Fail(QStringLiteral("%1 is not there (is openclipart-svg installed?)").arg(piece.svg));
            // The theme and name make up the output path, so a repeated pair would have two jobs
            // writing the same file. The same name under two themes is fine.
            for (const Piece& other : pieces) {
                if (other.theme == theme && other.name == piece.name)
                    entry.Fail(QStringLiteral("%1/%2 is listed twice").arg(theme, piece.name));
            }
            pieces.append(piece);
        } else {
            entry.Fail(QStringLiteral("unknown keyword '%1'").arg(entry.keyword));
        }
    }
    return pieces;
}

} // namespace

QString DefaultSvgFolder()
{
    return QStringLiteral("/usr/share/openclipart/svg");
}

int Make(const QString& listFile, const QString& svgFolder, const QString& outputFolder)
{
    // Reading comes before the folder is emptied, so a mistake in the list or an absent SVG file
    // leaves the earlier pictures in place.
    const QList<Piece> pieces = ReadList(listFile, svgFolder);
    QDir graphics(QDir(outputFolder).filePath(QStringLiteral("Graphics")));
    graphics.removeRecursively();
    PictureSupport::ParallelFor(int(pieces.size()), [&](int i) {
        const Piece& piece = pieces[i];
        // Rendered at twice the size and then scaled down, which gives
        // smoother edges than the renderer's own anti-aliasing.
        const QImage rendered = RenderSvg(piece.svg, 2 * piece.longSide);
        const QImage fitted = PictureSupport::TrimAndFit(rendered, piece.longSide, kMargin);
        if (fitted.isNull())
            piece.entry.Fail(QStringLiteral("%1 draws nothing").arg(piece.svg));
        PictureSupport::SavePng(fitted,
                                graphics.filePath(piece.theme + u'/' + piece.name + QStringLiteral(".png")));
    });
    return int(pieces.size());
}

void Sketch(const QStringList& svgFiles, const QString& outputFolder)
{
    QDir().mkpath(outputFolder);
    PictureSupport::ParallelFor(int(svgFiles.size()), [&](int i) {
        // At most 192 pixels of drawing with 4 clear pixels on each side.
        const QImage fitted = PictureSupport::TrimAndFit(RenderSvg(svgFiles[i], 400), 200, 4);
        // The number comes from the position in svgFiles, so a file that is left out leaves a gap
        // and the others keep their numbers.
        if (!fitted.isNull())
            fitted.save(QDir(outputFolder).filePath(QStringLiteral("%1.png").arg(i + 1, 4, 10, QChar(u'0'))));
    });
}

} // namespace ClipArtMaker
