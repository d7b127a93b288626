#include "export/TemplatePreview.h"

#include "document/TemplateLibrary.h"
#include "export/SectionRenderer.h"
#include "platform/AtomicFile.h"

#include <QImageWriter>

namespace {

// Good enough that small lettering on the front stays readable in the dialog.
constexpr int kJpegQuality = 90;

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

FileOutcome Write(CQuindleDoc& doc, const QString& templatePath)
{
    const QImage picture = Render(doc);
    const QString path = PathFor(templatePath);
    QString why;
    const bool written = AtomicFile::Write(
        path,
        [&picture](QFileDevice& file, QString& reason) {
            QImageWriter writer(&file, "jpeg");
            writer.setQuality(kJpegQuality);
            if (writer.write(picture))
                return true;
            reason = writer.errorString();
            return false;
        },
        &why);
    return written ? FileOutcome::Wrote(path)
                   : FileOutcome::Failure(FileOutcome::Reason::CannotWrite, path, why);
}

} // namespace TemplatePreview
