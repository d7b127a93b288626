/*
 * Turns a picture into a file in the format that the file name's extension names. Write adds the
 * index to the name and calls Save, Save hands AtomicFile a callback, and Encode runs inside that
 * callback on the open file. A failure comes back the same way as false with a reason, which Write
 * puts into a FileOutcome and Messages turns into the window's text. The functions keep no state
 * between calls; the format depends only on the extension, and the encoder also on whether the
 * picture has an alpha channel.
 */
#include "export/PictureWriter.h"

#include "export/GifWriter.h"
#include "export/JpegBandWriter.h"
#include "export/PngBandWriter.h"
#include "export/TiffBandWriter.h"
#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

const QString PictureWriter::kFailedText = QStringLiteral("Failed to save.");

QString PictureWriter::OverwriteQuestion(const QString& name)
{
    return QStringLiteral("The following file exists: \n") + name +
           QStringLiteral("\n\nDo you want to overwrite this file?");
}

namespace {

// Where the extension starts (the index of its point), or -1. Only the file
// name counts: a point in a folder name is no extension.
qsizetype extensionPoint(const QString& path)
{
    // Both kinds of separator are looked for: in my.cards/sheet the point at 2 lies before the
    // slash at 8, so the result is -1.
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype point = path.lastIndexOf(QLatin1Char('.'));
    return point > separator ? point : -1;
}

} // namespace

QString PictureWriter::Extension(const QString& path)
{
    const qsizetype point = extensionPoint(path);
    return point < 0 ? QString() : path.mid(point + 1);
}

QString PictureWriter::IndexedPath(const QString& path, int index)
{
    const qsizetype point = extensionPoint(path);
    QString name = point < 0 ? path : path.left(point);
    if (index >= 0)
        name += QString::number(index);
    return name + QLatin1Char('.') + Extension(path);
}

QByteArray PictureWriter::FormatForExtension(const QString& extension)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "jpeg";
    if (ext == QLatin1String("gif"))
        return "gif";
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return "tiff";
    if (ext == QLatin1String("png"))
        return "png";
    // An empty extension ends up here too, so a name that ends in a point is written as BMP.
    return "bmp";
}

FileOutcome PictureWriter::Write(const QString& path, const QImage& picture, int index)
{
    const QString name = IndexedPath(path, index);
    QString why;
    if (!Save(name, picture, &why))
        return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, name, why);
    return FileOutcome::Wrote(name);
}

QString PictureWriter::FailedText(const QString& why)
{
    return why.isEmpty() ? kFailedText : kFailedText + QLatin1Char('\n') + why;
}

QList<Prompt::Message> PictureWriter::Messages(const FileOutcome& outcome)
{
    if (!outcome.failed())
        return {};
    return {{FailedText(outcome.why)}};
}

namespace {

// `picture` written whole by a band writer, at the resolution it records.
template <class Writer> bool encodeAsOneBand(const QImage& picture, QFileDevice& file, QString& why)
{
    // The picture records dots per metre and the writers take dots per inch: 11811 * 0.0254 is
    // 299.9994, rounded to 300. A picture that records 0 goes out as 1.
    const int dotsPerInch = int(std::lround(picture.dotsPerMeterX() * 0.0254));
    Writer writer(file, picture.size(), std::max(dotsPerInch, 1));
    if (writer.AddBand(picture) && writer.Finish())
        return true;
    why = writer.ErrorString();
    return false;
}

} // namespace

bool PictureWriter::Encode(const QString& name, const QImage& picture, QFileDevice& file, QString& why)
{
    if (picture.isNull()) {
        why = QStringLiteral("There is no picture to save.");
        return false;
    }
    const QByteArray format = FormatForExtension(Extension(name));
    // GIF is taken before the alpha test, so its writer gets transparent pictures as well.
    if (format == "gif")
        return GifWriter::Write(picture, file, &why);
    // Opaque pictures go through the program's own encoders, as the sheets
    // do: the same files Qt's writers make, PNG deflated on every core, and
    // the libraries' complaints kept for the message instead of printed.
    if (!picture.hasAlphaChannel()) {
        if (format == "png")
            return encodeAsOneBand<PngBandWriter>(picture, file, why);
        if (format == "jpeg")
            return encodeAsOneBand<JpegBandWriter>(picture, file, why);
        if (format == "tiff")
            return encodeAsOneBand<TiffBandWriter>(picture, file, why);
    }
    // What is left for Qt is BMP, and JPEG, PNG and TIFF for pictures with an alpha channel, even
    // if every pixel is opaque.
    QImageWriter writer(&file, format);
    if (writer.write(picture))
        return true;
    why = writer.errorString();
    return false;
}

bool PictureWriter::Save(const QString& name, const QImage& picture, QString* why)
{
    return AtomicFile::Write(
        name, [&](QFileDevice& file, QString& reason) { return Encode(name, picture, file, reason); }, why);
}
