#pragma once

#include "platform/FileOutcome.h"

#include <QImage>
#include <QString>

class CQuindleDoc;
class QFileDevice;

// The small picture the new-card dialog shows for a template: the card's
// front section alone, rendered by the section renderer at half scale (one
// pixel per two card units, so a 425 x 550 front gives 212 x 275 pixels),
// saved as a JPEG file beside the template under the template's own file
// name: Birthday.mrtt has Birthday.jpg, Party.final.mrtt has
// Party.final.jpg.
//
// "Save as Template" writes it with its template (WriteWithTemplate), the
// new-card dialog reads it, and the tool that makes the shipped templates
// calls Write for each of them.
namespace TemplatePreview {

inline constexpr float kScale = 0.5f;

// The preview file of a template file: the template's path with its
// ".mrtt" (in any letter case) replaced by ".jpg" (the template library's
// rule).
QString PathFor(const QString& templatePath);

// The front section at half scale, 24-bit RGB.
QImage Render(CQuindleDoc& doc);

// Writes `preview` into the open file as the preview's JPEG; false with the
// writer's reason when it cannot.
bool Encode(const QImage& preview, QFileDevice& file, QString& why);

// Renders the preview and writes it to PathFor(templatePath), replacing an
// earlier preview only once the new one is complete. Fails with CannotWrite
// when the file cannot be written; shows nothing (the caller reports the
// failure).
FileOutcome Write(CQuindleDoc& doc, const QString& templatePath);

// Writes the card as the template `templatePath` together with its preview,
// as one set (AtomicFileSet): both are written beside their names first and
// put in place only when both are whole, the preview first, so that no end
// of the program in between leaves the new template beside an old preview.
// Fails with CannotWrite, the file and the writer's reason, leaving both
// earlier files as they were.
FileOutcome WriteWithTemplate(CQuindleDoc& doc, const QString& templatePath);

} // namespace TemplatePreview
