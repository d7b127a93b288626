#include "export/CardExport.h"
#include "export/Imposition.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/BmpBandWriter.h"
#include "export/JpegBandWriter.h"
#include "export/PdfExport.h"
#include "export/PdfPageFiles.h"
#include "export/PictureWriter.h"
#include "export/PngBandWriter.h"
#include "export/SectionRenderer.h"
#include "export/SheetBands.h"
#include "export/TiffBandWriter.h"
#include "export/VectorPdf.h"
#include "platform/AtomicFile.h"
#include "platform/AtomicFileSet.h"
#include "platform/Prompt.h"
#include "platform/ScratchFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Output = CardExport::Options::Output;

using FillFile = AtomicFile::Fill;
// Writes the file `name` by a FillFile; on failure `why` holds the reason.
using FileWriter = std::function<bool(const QString&, const FillFile&, QString&)>;

// Writes the file `name` whole or not at all (AtomicFile::Write).
bool writeWhole(const QString& name, const FillFile& fill, QString& why)
{
    return AtomicFile::Write(name, fill, &why);
}

// Writes the private temporary file `name` (a PDF page picture in the
// export's own folder, which nobody else sees and the export removes): each
// write checked, nothing synced or renamed.
bool writeScratch(const QString& name, const FillFile& write, QString& why)
{
    ScratchFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.failure();
        return false;
    }
    QString reason;
    if (write(file, reason) && !file.failed())
        return true;
    why = file.failed() ? file.failure() : (reason.isEmpty() ? file.errorString() : reason);
    return false;
}

// One printable sheet of a card, rendered at factor `k`.
struct Sheet
{
    const CQuindleDoc& doc;
    int index;
    float k;
};

// The sheet into the file `name` by `Writer` (a band writer: PNG, JPEG,
// TIFF or bitmap) as it renders, so the whole sheet is never held; the file
// is written by `writeFile`.
template <class Writer>
bool writeSheetBands(const Sheet& sheet, const QString& name, const FileWriter& writeFile, QString& why)
{
    const CQuindleDoc& doc = sheet.doc;
    const QSize size =
        SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), sheet.k);
    return writeFile(
        name,
        [&](QFileDevice& file, QString& reason) {
            Writer writer(file, size.expandedTo(QSize(1, 1)), int(std::lround(sheet.k * 100.0f)));
            const bool written =
                SheetBands::Render(doc, sheet.index, sheet.k, SheetBands::kDefaultRows,
                                   [&](int, const QImage& band) { return writer.AddBand(band); }) &&
                writer.Finish();
            reason = writer.ErrorString();
            return written;
        },
        why);
}

using SheetWriter = bool (*)(const Sheet&, const QString&, const FileWriter&, QString&);

// The band writer of a picture format (as PictureWriter names it), or null
// for GIF, whose palette is chosen from every pixel of the whole sheet.
SheetWriter bandWriterFor(const QByteArray& format)
{
    if (format == "png")
        return writeSheetBands<PngBandWriter>;
    if (format == "bmp")
        return writeSheetBands<BmpBandWriter>;
    if (format == "jpeg")
        return writeSheetBands<JpegBandWriter>;
    if (format == "tiff")
        return writeSheetBands<TiffBandWriter>;
    return nullptr;
}

// Fills a file with `picture` in the format the extension of `name` names.
FillFile encoded(const QString& name, const QImage& picture)
{
    return [&name, &picture](QFileDevice& file, QString& why) {
        return PictureWriter::Encode(name, picture, file, why);
    };
}

// A FileWriter that writes into `files`, for the sheet writers.
FileWriter into(AtomicFileSet& files)
{
    return [&files](const QString& name, const FillFile& fill, QString& why) {
        return files.write(name, fill, why);
    };
}

// The files of `names` the export may write: all of them but those the
// caller keeps. `outcome` becomes Refused, naming the first file kept.
QList<int> filesToReplace(const QStringList& names, const QStringList& keep, FileOutcome& outcome)
{
    QList<int> chosen;
    for (int i = 0; i < names.size(); ++i) {
        if (!keep.contains(names[i])) {
            chosen << i;
        } else if (outcome.done()) {
            outcome.status = FileOutcome::Status::Refused;
            outcome.reason = FileOutcome::Reason::Kept;
            outcome.file = names[i];
        }
    }
    return chosen;
}

// A card of one sheet writes it under the name given; two sheets are
// numbered 1 and 2.
QStringList sheetNames(const CQuindleDoc& doc, const QString& fileName)
{
    const int sheets = Imposition::SideCount(doc.FoldType());
    if (sheets == 1)
        return {PictureWriter::IndexedPath(fileName, -1)};
    QStringList names;
    for (int i = 1; i <= sheets; ++i)
        names << PictureWriter::IndexedPath(fileName, i);
    return names;
}

QStringList sectionNames(const CQuindleDoc& doc, const QString& path, bool frontOnly)
{
    const int count = frontOnly ? 1 : CardLayout::SectionCount(doc.FoldType());
    QStringList names;
    for (int s = 1; s <= count; ++s)
        names << PictureWriter::IndexedPath(path, s);
    return names;
}

// The sheets as pictures, PNG, JPEG, TIFF and bitmap files written band by
// band as the sheet renders, GIF files from the whole sheet. One sheet is
// written whole or not at all, as any file; two are one set, both put in
// place or neither, so a disk that fills up on the second sheet leaves an
// earlier first sheet as it was.
FileOutcome writeSheetPictures(const CQuindleDoc& doc, const QString& fileName,
                               const CardExport::Options& options)
{
    const SheetWriter streamed =
        bandWriterFor(PictureWriter::FormatForExtension(PictureWriter::Extension(fileName)));
    const QStringList names = sheetNames(doc, fileName);
    FileOutcome outcome;
    const QList<int> chosen = filesToReplace(names, options.keep, outcome);
    AtomicFileSet files;
    const FileWriter writeFile = names.size() == 1 ? FileWriter(writeWhole) : into(files);
    for (const int sheet : chosen) {
        const QString& name = names[sheet];
        QString why;
        bool done = false;
        if (streamed) {
            done = streamed(Sheet{doc, sheet, options.factor}, name, writeFile, why);
        } else {
            const QImage picture = SectionRenderer::RenderSheet(doc, sheet, options.factor);
            done = writeFile(name, encoded(name, picture), why);
        }
        if (!done)
            return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, name, why);
    }
    if (!files.commit())
        return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, files.failedName(), files.failure());
    for (const int sheet : chosen)
        outcome.written << names[sheet];
    return outcome;
}

// The sheets as the pages of a PDF file: each page picture is a PNG written
// band by band as its sheet renders, its rows deflated on the thread pool
// while the next band renders, so no whole sheet is held; the library then
// copies the pictures' compressed rows into the document as they are.
FileOutcome writeSheetPdf(const CQuindleDoc& doc, const QString& fileName, const CardExport::Options& options)
{
    PdfPageFiles pages;
    if (!pages.isValid())
        return FileOutcome::Failure(FileOutcome::Reason::Unexpected, fileName);
    const float k = options.factor;
    const int sheets = Imposition::SideCount(doc.FoldType());
    for (int i = 0; i < sheets; ++i) {
        // A page picture that cannot be written (a full temporary folder)
        // ends the export before the PDF file is touched.
        QString why;
        if (!writeSheetBands<PngBandWriter>(Sheet{doc, i, k}, pages.pagePath(i + 1), writeScratch, why))
            return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, fileName, why);
    }
    const QSize size = SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k);
    return PdfExport::Run({&pages, sheets, size, k}, fileName, options.progress);
}

// The sheets as a PDF of drawings; an earlier file is replaced only once
// the new one is complete.
FileOutcome writeVectorPdf(const CQuindleDoc& doc, const QString& fileName)
{
    QString why;
    if (!writeWhole(
            fileName,
            [&](QFileDevice& file, QString& reason) { return VectorPdf::Write(doc, file, &reason); }, why))
        return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, fileName, why);
    return FileOutcome::Wrote(fileName);
}

} // namespace

namespace CardExport {

QString TooLargeText(QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels <= kLargestPicturePixels)
        return QString();
    return QStringLiteral(
               "The picture would be %1 x %2 pixels, more than the %3 million pixels an export can "
               "hold.\nPlease choose a lower resolution.")
        .arg(size.width())
        .arg(size.height())
        .arg(kLargestPicturePixels / 1'000'000);
}

QStringList Files(const CQuindleDoc& doc, const QString& fileName, const Options& options)
{
    switch (options.output) {
    case Output::SheetPictures:
        return sheetNames(doc, fileName);
    case Output::SectionPictures:
        return sectionNames(doc, fileName, options.frontOnly);
    case Output::SheetPdf:
    case Output::VectorPdf:
        break;
    }
    return {fileName};
}

FileOutcome Check(const CQuindleDoc& doc, const QString& fileName, const Options& options)
{
    QSize size;
    switch (options.output) {
    case Output::SheetPictures:
    case Output::SheetPdf:
        size = SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(),
                                          options.factor);
        break;
    case Output::SectionPictures:
        size = SectionRenderer::SectionPixels(doc, options.factor);
        break;
    case Output::VectorPdf:
        return FileOutcome();
    }
    if (qint64(size.width()) * size.height() <= kLargestPicturePixels)
        return FileOutcome();
    FileOutcome refused = FileOutcome::Failure(FileOutcome::Reason::TooLarge, fileName);
    refused.size = size;
    return refused;
}

FileOutcome Export(const CQuindleDoc& doc, const QString& fileName, const Options& options)
{
    if (FileOutcome refused = Check(doc, fileName, options); refused.failed())
        return refused;
    switch (options.output) {
    case Output::SheetPictures:
        return writeSheetPictures(doc, fileName, options);
    case Output::SectionPictures: {
        AtomicFileSet files;
        const FileOutcome outcome = AddSectionPictures(doc, fileName, options, files);
        if (!outcome.failed() && !files.commit())
            return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, files.failedName(),
                                        files.failure());
        return outcome;
    }
    case Output::SheetPdf:
    case Output::VectorPdf:
        break;
    }
    FileOutcome kept;
    if (filesToReplace({fileName}, options.keep, kept).isEmpty())
        return kept;
    return options.output == Output::VectorPdf ? writeVectorPdf(doc, fileName)
                                               : writeSheetPdf(doc, fileName, options);
}

FileOutcome AddSectionPictures(const CQuindleDoc& doc, const QString& path, const Options& options,
                               AtomicFileSet& files)
{
    Options sections = options;
    sections.output = Output::SectionPictures;
    if (FileOutcome refused = Check(doc, path, sections); refused.failed())
        return refused;
    const QStringList names = sectionNames(doc, path, options.frontOnly);
    FileOutcome outcome;
    const QList<int> chosen = filesToReplace(names, options.keep, outcome);
    if (chosen.isEmpty())
        return outcome;
    const QList<QImage> pictures = SectionRenderer::RenderSections(doc, int(names.size()), options.factor);
    for (const int i : chosen) {
        QString why;
        if (!files.write(names[i], encoded(names[i], pictures[i]), why))
            return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, names[i], why);
        outcome.written << names[i];
    }
    return outcome;
}

QString WrittenText(const QStringList& written)
{
    QStringList files;
    for (const QString& file : written)
        files << QDir::toNativeSeparators(file);
    return (files.size() == 1 ? kImageWrittenText : kImagesWrittenText) + files.join(QLatin1Char('\n'));
}

QList<Prompt::Message> Messages(const FileOutcome& outcome, const QString& fileName, Options::Output output)
{
    if (outcome.reason == FileOutcome::Reason::TooLarge)
        return {{TooLargeText(outcome.size)}};
    if (outcome.failed()) {
        switch (output) {
        case Output::SheetPictures:
        case Output::SectionPictures:
            return PictureWriter::Messages(outcome);
        case Output::SheetPdf:
            return PdfExport::Messages(outcome, fileName);
        case Output::VectorPdf:
            return {{PdfExport::WriteFailedText(fileName, outcome.why)}};
        }
    }
    // Only a save that happened is announced: not when the user kept every
    // existing file.
    if (outcome.written.isEmpty())
        return {};
    switch (output) {
    case Output::SheetPictures:
        return {{WrittenText(outcome.written), Prompt::Icon::Information}};
    case Output::SheetPdf:
    case Output::VectorPdf:
        return {{PdfExport::SucceededText(fileName), Prompt::Icon::Information}};
    case Output::SectionPictures:
        break;
    }
    return {};
}

} // namespace CardExport
