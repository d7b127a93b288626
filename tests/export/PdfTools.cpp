/*
 * Starts command-line PDF tools as child processes and turns what they produce into Qt values.
 * Text results come back through standard output and are picked apart by expressions or by
 * columns; pictures are written as PNG files into a temporary folder and loaded before that folder
 * goes away. Both ways pass through run(), which answers a failed tool with an empty string.
 * Callers therefore report failure only as an unset ok, an empty text or list, or a null picture.
 * No state is kept between calls.
 */
#include "PdfTools.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace PdfTools {

namespace {

// Blocks until the program ends, for at most 60 seconds. A tool that succeeds but prints nothing
// looks the same to the caller as one that failed.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The order matters: the exit code means something only once the process has finished, and
    // finished normally. A program that cannot be started also ends up here, as the wait then
    // returns false.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

Info Read(const QString& pdf)
{
    Info info;
    // Given a page range, pdfinfo prints a size line for each page instead of a single one; an end
    // beyond the last page is cut back to it.
    const QString out = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                        QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    if (out.isEmpty())
        return info;
    info.ok = true;
    // The key takes only letters and spaces, so a line such as "Page 1 size: ..." fails at the
    // digit and is left to the second expression.
    const QRegularExpression field(QStringLiteral("^([A-Za-z ]+):\\s*(.*)$"),
                                   QRegularExpression::MultilineOption);
    // "Page 1 size: 595.32 x 841.92 pts (A4)" gives 595.32 and 841.92; whatever follows "pts" is
    // ignored.
    const QRegularExpression pageSize(QStringLiteral("^Page\\s+\\d+\\s+size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                      QRegularExpression::MultilineOption);
    for (auto it = field.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        const QString key = m.captured(1).trimmed();
        const QString value = m.captured(2).trimmed();
        if (key == QLatin1String("Pages"))
            info.pages = value.toInt();
        else if (key == QLatin1String("Producer"))
            info.producer = value;
        else if (key == QLatin1String("Title"))
            info.title = value;
        else if (key == QLatin1String("PDF version"))
            info.version = value;
    }
    for (auto it = pageSize.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        info.pageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return info;
}

QImage Render(const QString& pdf, int page, int dpi, const QRect& crop)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // The same number as first and last page limits the run to one page, and -singlefile keeps the
    // page number out of the file name, so the result is exactly page.png.
    QStringList arguments{QStringLiteral("-png"),
                          QStringLiteral("-r"),
                          QString::number(dpi),
                          QStringLiteral("-f"),
                          number,
                          QStringLiteral("-l"),
                          number,
                          QStringLiteral("-singlefile")};
    // The default QRect() is not valid, so without a crop the whole page is drawn.
    if (crop.isValid())
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
                  << QStringLiteral("-H") << QString::number(crop.height());
    // The return value says nothing here, since the picture goes to a file. If the tool fails, no
    // file appears and the image below stays null, also after conversion.
    run(QStringLiteral("pdftoppm"), arguments << pdf << base);
    QImage image(base + QStringLiteral(".png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

QString Text(const QString& pdf)
{
    // The dash sends the text to standard output, where run() reads it, instead of to a file.
    return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

QList<PlacedImage> Images(const QString& pdf)
{
    QList<PlacedImage> images;
    const QStringList lines =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    // Two heading lines, then: page num type width height color comp bpc enc interp object ID ...
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // Runs of padding shrink to one space so the columns can be counted: "1 0 image 1500 1000
        // rgb 3 8 image no 12 0" gives page 1, type image, 1500 x 1000, encoding image, object 12.
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        // Skips the empty piece after the last line break and keeps columns[10] within range.
        if (columns.size() > 10)
            images.append({columns[0].toInt(), columns[2], QSize(columns[3].toInt(), columns[4].toInt()),
                           columns[8], columns[10].toInt()});
    }
    return images;
}

QStringList ImageEncodings(const QString& pdf)
{
    QStringList encodings;
    for (const PlacedImage& image : Images(pdf))
        encodings << image.encoding;
    return encodings;
}

QList<QImage> ExtractImages(const QString& pdf)
{
    QTemporaryDir dir;
    run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("image"))});
    QList<QImage> images;
    // The tool numbers its files image-000.png, image-001.png and so on, so sorting by name keeps
    // the order of extraction while three digits suffice.
    const QStringList files =
        QDir(dir.path()).entryList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        images << QImage(dir.filePath(file)).convertToFormat(QImage::Format_RGB32);
    return images;
}

} // namespace PdfTools
