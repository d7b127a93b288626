#include "export/CardExport.h"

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
#include "platform/CommandGuard.h"
#include "platform/Prompt.h"
#include "platform/ScratchFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

CardExport::Outcome combine(CardExport::Outcome sofar, PictureWriter::Result r)
{
    if (r == PictureWriter::Result::Failed || sofar == CardExport::Outcome::Failed)
        return CardExport::Outcome::Failed;
    if (r == PictureWriter::Result::Declined || sofar == CardExport::Outcome::Declined)
        return CardExport::Outcome::Declined;
    return CardExport::Outcome::Written;
}

QString folderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// True when `name` exists and the user, asked because `ask` is set, keeps it.
bool keepsExisting(const QString& name, bool ask)
{
    return ask && QFileInfo::exists(name) &&
           Prompt::ask(PictureWriter::OverwriteQuestion(name), Prompt::Buttons::YesNo,
                       Prompt::Icon::Information) != Prompt::Answer::Yes;
}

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

// Sheet `sheet` into the file `name` by `Writer` (a band writer: PNG, JPEG,
// TIFF or bitmap) as it renders, so the whole sheet is never held; the file
// is written by `writeFile`.
template <class Writer>
bool writeSheetBands(const CQuindleDoc& doc, int sheet, float k, const QString& name, QString& why,
                     const FileWriter& writeFile)
{
    const QSize size = SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k);
    return writeFile(
        name,
        [&](QFileDevice& file, QString& reason) {
            Writer writer(file, size.expandedTo(QSize(1, 1)), int(std::lround(k * 100.0f)));
            const bool written =
                SheetBands::Render(doc, sheet, k, SheetBands::kDefaultRows,
                                   [&](int, const QImage& band) { return writer.AddBand(band); }) &&
                writer.Finish();
            reason = writer.ErrorString();
            return written;
        },
        why);
}

using SheetWriter = bool (*)(const CQuindleDoc&, int, float, const QString&, QString&, const FileWriter&);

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

// Sheet `sheet` into a picture file by `write` as it renders, asking first
// as the picture writer does.
PictureWriter::Result writeStreamedSheet(const CQuindleDoc& doc, int sheet, const QString& path, int index,
                                         float k, bool ask, SheetWriter write)
{
    const QString name = PictureWriter::IndexedPath(path, index);
    if (keepsExisting(name, ask))
        return PictureWriter::Result::Declined;
    QString why;
    if (!write(doc, sheet, k, name, why, writeWhole)) {
        Prompt::message(PictureWriter::FailedText(why));
        return PictureWriter::Result::Failed;
    }
    return PictureWriter::Result::Written;
}

// The files of `names` the export may write: all of them, but for those
// that exist and that the user, asked in turn because `ask` is set, keeps.
// `outcome` becomes Declined when one is kept.
QList<int> filesToReplace(const QStringList& names, bool ask, CardExport::Outcome& outcome)
{
    QList<int> chosen;
    for (int i = 0; i < names.size(); ++i) {
        if (keepsExisting(names[i], ask))
            outcome = CardExport::Outcome::Declined;
        else
            chosen << i;
    }
    return chosen;
}

// A FileWriter that writes into `files`, for the sheet writers.
FileWriter into(AtomicFileSet& files)
{
    return [&files](const QString& name, const FillFile& fill, QString& why) {
        return files.write(name, fill, why);
    };
}

// Fills a file with `picture` in the format the extension of `name` names.
FillFile encoded(const QString& name, const QImage& picture)
{
    return [&name, &picture](QFileDevice& file, QString& why) {
        return PictureWriter::Encode(name, picture, file, why);
    };
}

// Puts a set of pictures in place, telling as the picture writer does
// when that fails.
bool commitPictures(AtomicFileSet& files)
{
    if (files.commit())
        return true;
    Prompt::message(PictureWriter::FailedText(files.failure()));
    return false;
}

// The sheets `names` (one a sheet) as one set of pictures: both are put in
// place or neither, so a disk that fills up on the second sheet leaves an
// earlier first sheet as it was. Every question comes before anything is
// written; a kept file is left out. `written` counts the files put in place.
CardExport::Outcome writeSheetSet(const CQuindleDoc& doc, const QStringList& names, float k, bool ask,
                                  SheetWriter streamed, int& written)
{
    CardExport::Outcome outcome = CardExport::Outcome::Written;
    const QList<int> chosen = filesToReplace(names, ask, outcome);
    AtomicFileSet files;
    for (const int sheet : chosen) {
        const QString& name = names[sheet];
        QString why;
        bool done = false;
        if (streamed) {
            done = streamed(doc, sheet, k, name, why, into(files));
        } else {
            const QImage picture = SectionRenderer::RenderSheet(doc, sheet, k);
            done = files.write(name, encoded(name, picture), why);
        }
        if (!done) {
            Prompt::message(PictureWriter::FailedText(why));
            return CardExport::Outcome::Failed;
        }
    }
    if (!commitPictures(files))
        return CardExport::Outcome::Failed;
    written = int(chosen.size());
    return outcome;
}

// The sheets as the pages of a PDF file: each page picture is a PNG written
// band by band as its sheet renders, its rows deflated on the thread pool
// while the next band renders, so no whole sheet is held; the library then
// copies the pictures' compressed rows into the document as they are.
CardExport::Outcome exportPdf(const CQuindleDoc& doc, const QString& fileName, float k,
                              ExportProgress* progress)
{
    PdfPageFiles pages;
    if (!pages.isValid()) {
        Prompt::message(kUnexpectedErrorText, Prompt::Icon::Error);
        return CardExport::Outcome::Failed;
    }
    const int sheets = SectionRenderer::SheetCount(doc.FoldType());
    for (int i = 0; i < sheets; ++i) {
        // A page picture that cannot be written (a full temporary folder)
        // ends the export before the PDF file is touched.
        QString why;
        if (!writeSheetBands<PngBandWriter>(doc, i, k, pages.pagePath(i + 1), why, writeScratch)) {
            Prompt::message(PdfExport::WriteFailedText(fileName, why), Prompt::Icon::Error);
            return CardExport::Outcome::Failed;
        }
    }
    const QSize size = SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k);
    const FileOutcome outcome = PdfExport::Run({&pages, sheets, size, k}, fileName, progress);
    Prompt::tell(PdfExport::Messages(outcome, fileName));
    return outcome.done() ? CardExport::Outcome::Written : CardExport::Outcome::Failed;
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

namespace {

// Refuses, with the message, an export whose pictures would be too large.
bool tooLarge(QSize size)
{
    const QString why = TooLargeText(size);
    if (why.isEmpty())
        return false;
    Prompt::message(why);
    return true;
}

} // namespace

Outcome ExportSheets(const CQuindleDoc& doc, const QString& fileName, float k, bool pictureOutput, bool ask,
                     ExportProgress* progress)
{
    if (tooLarge(SectionRenderer::SheetSize(doc.FoldType(), doc.SectionWidth(), doc.SectionHeight(), k)))
        return Outcome::Failed;
    if (!pictureOutput)
        return exportPdf(doc, fileName, k, progress);

    // PNG, JPEG and TIFF files are written band by band as the sheet
    // renders; the other formats take the whole sheet.
    const SheetWriter streamed =
        bandWriterFor(PictureWriter::FormatForExtension(PictureWriter::Extension(fileName)));
    const int sheets = SectionRenderer::SheetCount(doc.FoldType());
    Outcome outcome = Outcome::Written;
    int written = 0;
    if (sheets == 1) {
        const PictureWriter::Result r =
            streamed ? writeStreamedSheet(doc, 0, fileName, -1, k, ask, streamed)
                     : PictureWriter::Write(fileName, SectionRenderer::RenderSheet(doc, 0, k), -1, ask);
        outcome = combine(outcome, r);
        written += r == PictureWriter::Result::Written;
    } else {
        QStringList names;
        for (int i = 0; i < sheets; ++i)
            names << PictureWriter::IndexedPath(fileName, i + 1);
        outcome = writeSheetSet(doc, names, k, ask, streamed, written);
    }
    // Only a save that happened is announced: not after "Failed to save.",
    // and not when the user kept every existing file.
    if (outcome != Outcome::Failed && written > 0) {
        if (sheets == 1)
            Prompt::message(kImageWrittenText + QDir::toNativeSeparators(fileName),
                            Prompt::Icon::Information);
        else
            Prompt::message(kImagesWrittenText + folderOf(fileName), Prompt::Icon::Information);
    }
    return outcome;
}

Outcome ExportVectorPdf(const CQuindleDoc& doc, const QString& fileName, bool ask)
{
    if (keepsExisting(fileName, ask))
        return Outcome::Declined;
    QString why;
    if (!writeWhole(
            fileName,
            [&](QFileDevice& file, QString& reason) { return VectorPdf::Write(doc, file, &reason); }, why)) {
        Prompt::message(PdfExport::WriteFailedText(fileName, why));
        return Outcome::Failed;
    }
    Prompt::message(PdfExport::SucceededText(fileName), Prompt::Icon::Information);
    return Outcome::Written;
}

Outcome WriteSectionPictures(const CQuindleDoc& doc, const QString& path, float k, bool frontOnly, bool ask)
{
    AtomicFileSet files;
    const Outcome outcome = AddSectionPictures(doc, path, k, frontOnly, ask, files);
    if (outcome == Outcome::Failed || !commitPictures(files))
        return Outcome::Failed;
    return outcome;
}

Outcome AddSectionPictures(const CQuindleDoc& doc, const QString& path, float k, bool frontOnly, bool ask,
                           AtomicFileSet& files)
{
    if (tooLarge(SectionRenderer::SectionPixels(doc, k)))
        return Outcome::Failed;
    const int count = frontOnly ? 1 : CardLayout::SectionCount(doc.FoldType());
    QStringList names;
    for (int s = 1; s <= count; ++s)
        names << PictureWriter::IndexedPath(path, s);
    Outcome outcome = Outcome::Written;
    const QList<int> chosen = filesToReplace(names, ask, outcome);
    if (chosen.isEmpty())
        return outcome;
    const QList<QImage> sections = SectionRenderer::RenderSections(doc, count, k);
    for (const int i : chosen) {
        QString why;
        if (!files.write(names[i], encoded(names[i], sections[i]), why)) {
            Prompt::message(PictureWriter::FailedText(why));
            return Outcome::Failed;
        }
    }
    return outcome;
}

} // namespace CardExport
