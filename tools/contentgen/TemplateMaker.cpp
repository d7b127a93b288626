#include "TemplateMaker.h"

#include "BackgroundMaker.h"
#include "PictureSupport.h"
#include "SourceFile.h"
#include "TemplateBuilder.h"
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "export/TemplatePreview.h"

#include <QDir>
#include <QFileInfo>

namespace TemplateMaker {

int Make(const QString& folder, const QString& backgroundList, const QString& outputFolder)
{
    const QHash<QString, SourceEntry> backgrounds = BackgroundMaker::ReadList(backgroundList);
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
        TemplateBuilder builder(outputFolder, backgrounds);
        const std::unique_ptr<CQuindleDoc> doc = builder.Build(SourceFile::Read(source.filePath()));
        const QString card = templates.filePath(source.completeBaseName() + QStringLiteral(".mrtt"));
        if (CardFile::Write(card, *doc).failed())
            throw SourceError(QStringLiteral("cannot write %1").arg(card).toStdString());
        // The preview "Save as Template" writes too, so a shipped template
        // looks in the new-card dialog as one the user saved.
        if (TemplatePreview::Write(*doc, card).failed())
            throw SourceError(QStringLiteral("cannot write the preview %1")
                                  .arg(TemplatePreview::PathFor(card))
                                  .toStdString());
    });
    return int(sources.size());
}

} // namespace TemplateMaker
