#include "TemplateMaker.h"

#include "PictureSupport.h"
#include "SourceFile.h"
#include "TemplateBuilder.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "export/SectionRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace TemplateMaker {

namespace {

// The new-card dialog's preview: the front, one pixel per two card units.
bool WritePreview(CQuindleDoc& doc, const QString& path)
{
    doc.PrepareForDrawing();
    const QImage front = SectionRenderer::RenderSection(doc, 1, 0.5f);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(92);
    return writer.write(front);
}

} // namespace

int Make(const QString& folder, const QString& outputFolder)
{
    const QFileInfoList sources =
        QDir(folder).entryInfoList({QStringLiteral("*.card")}, QDir::Files, QDir::Name);
    if (sources.isEmpty())
        throw SourceError(QStringLiteral("no templates (*.card) in %1").arg(folder).toStdString());
    QDir templates(QDir(outputFolder).filePath(QStringLiteral("Templates")));
    templates.removeRecursively();
    QDir().mkpath(templates.path());
    // Each template on a core of its own: they share nothing but the
    // read-only pictures they load.
    PictureSupport::ParallelFor(int(sources.size()), [&](int i) {
        const QFileInfo& source = sources[i];
        TemplateBuilder builder(outputFolder);
        const std::unique_ptr<CQuindleDoc> doc = builder.Build(SourceFile::Read(source.filePath()));
        const QString card = templates.filePath(source.completeBaseName() + QStringLiteral(".mrtt"));
        if (!CardFile::Write(card, *doc))
            throw SourceError(QStringLiteral("cannot write %1").arg(card).toStdString());
        const QString preview = templates.filePath(source.completeBaseName() + QStringLiteral(".jpg"));
        if (!WritePreview(*doc, preview))
            throw SourceError(QStringLiteral("cannot write %1").arg(preview).toStdString());
    });
    return int(sources.size());
}

} // namespace TemplateMaker
