#include "export/TemplatePreview.h"

#include "document/CardFile.h"
#include "export/SectionRenderer.h"
#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QImageWriter>

namespace {

// Good enough that small lettering on the front stays readable in the dialog.
constexpr int kJpegQuality = 90;

} // namespace

namespace TemplatePreview {

QString PathFor(const QString& templatePath)
{
    const QString& ext = CardFile::kTemplateExtension;
    if (templatePath.endsWith(ext, Qt::CaseInsensitive))
        return templatePath.chopped(ext.size()) + kExtension;
    // Not a template name: replace whatever extension the file has.
    const QFileInfo info(templatePath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return templatePath.left(templatePath.size() - name.size()) + base + kExtension;
}

QImage Render(CQuindleDoc& doc)
{
    return SectionRenderer::RenderSection(doc, 1, kScale);
}

bool Write(CQuindleDoc& doc, const QString& templatePath)
{
    const QImage picture = Render(doc);
    AtomicFile file(PathFor(templatePath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace TemplatePreview
