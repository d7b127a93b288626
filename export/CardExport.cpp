#include "export/CardExport.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/PdfExport.h"
#include "export/PictureWriter.h"
#include "export/SectionRenderer.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace

namespace CardExport {

Outcome ExportSheets(const CQuindleDoc& doc, const QString& fileName, float k, bool pictureOutput, bool ask,
                     ExportProgress* progress)
{
    const QList<QImage> sheets = SectionRenderer::RenderSheets(doc, k);
    if (!pictureOutput)
        return PdfExport::Run(sheets, k, fileName, progress) ? Outcome::Written : Outcome::Failed;

    Outcome outcome = Outcome::Written;
    int written = 0;
    if (sheets.size() == 1) {
        const PictureWriter::Result r = PictureWriter::Write(fileName, sheets[0], -1, ask);
        outcome = combine(outcome, r);
        written += r == PictureWriter::Result::Written;
    } else {
        for (int i = 0; i < sheets.size(); ++i) {
            const PictureWriter::Result r = PictureWriter::Write(fileName, sheets[i], i + 1, ask);
            outcome = combine(outcome, r);
            written += r == PictureWriter::Result::Written;
        }
    }
    // Only a save that happened is announced: not after "Failed to save.",
    // and not when the user kept every existing file.
    if (outcome != Outcome::Failed && written > 0) {
        if (sheets.size() == 1)
            Prompt::message(kImageWrittenText + QDir::toNativeSeparators(fileName),
                            Prompt::Icon::Information);
        else
            Prompt::message(kImagesWrittenText + folderOf(fileName), Prompt::Icon::Information);
    }
    return outcome;
}

Outcome WriteSectionPictures(const CQuindleDoc& doc, const QString& path, float k, bool frontOnly, bool ask)
{
    const int count = frontOnly ? 1 : CardLayout::SectionCount(doc.FoldType());
    const QList<QImage> sections = SectionRenderer::RenderSections(doc, count, k);
    Outcome outcome = Outcome::Written;
    for (int s = 1; s <= count; ++s)
        outcome = combine(outcome, PictureWriter::Write(path, sections[s - 1], s, ask));
    return outcome;
}

} // namespace CardExport
