#include "export/TemplatePreview.h"

#include "document/CardFile.h"
#include "document/TemplateLibrary.h"
#include "export/SectionRenderer.h"
#include "platform/AtomicFile.h"
#include "platform/AtomicFileSet.h"

#include <QImageWriter>
#include <stdexcept>

namespace {

// Good enough that small lettering on the front stays readable in the dialog.
constexpr int kPreviewJpegQuality = 90;

} // namespace

namespace TemplatePreview {

QString PathFor(const QString& templatePath)
{
    return TemplateLibrary::PreviewPathFor(templatePath);
}

QImage Render(CQuindleDoc& doc)
{
    return SectionRenderer::RenderSection(doc, 1, kScale);
}

bool Encode(const QImage& preview, QFileDevice& file, QString& why)
{
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kPreviewJpegQuality);
    if (writer.write(preview))
        return true;
    why = writer.errorString();
    return false;
}

FileOutcome Write(CQuindleDoc& doc, const QString& templatePath)
{
    const QImage picture = Render(doc);
    const QString path = PathFor(templatePath);
    QString why;
    const bool written = AtomicFile::Write(
        path, [&picture](QFileDevice& file, QString& reason) { return Encode(picture, file, reason); }, &why);
    return written ? FileOutcome::Wrote(path)
                   : FileOutcome::Failure(FileOutcome::Reason::CannotWrite, path, why);
}

FileOutcome WriteWithTemplate(CQuindleDoc& doc, const QString& templatePath)
{
    const QImage picture = Render(doc);
    const QString previewPath = PathFor(templatePath);
    AtomicFileSet files;
    QString why;
    // The preview goes in place first: a program ended between the two
    // renames leaves the earlier template with the new picture, which the
    // next save puts right, rather than a template shown as it was before.
    const bool written =
        files.write(
            previewPath,
            [&picture](QFileDevice& file, QString& reason) { return Encode(picture, file, reason); }, why) &&
        files.write(
            templatePath,
            [&doc](QFileDevice& file, QString& reason) {
                try {
                    CardFile::WriteStream(file, doc);
                    return true;
                } catch (const std::exception& e) {
                    reason = QString::fromUtf8(e.what());
                    return false;
                }
            },
            why);
    if (!written || !files.commit())
        return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, files.failedName(), files.failure());
    FileOutcome outcome = FileOutcome::Wrote(previewPath);
    outcome.written << templatePath;
    return outcome;
}

} // namespace TemplatePreview
