#pragma once

#include <QString>

// The shipped templates: every description content/templates/<Name>.card
// becomes Templates/<Name>.mrtt, written by the program's own card writer,
// and its preview Templates/<Name>.jpg, the front at half scale as the
// new-card dialog shows it. The descriptions use the clip-art, greetings
// and backgrounds already made in the output folder (TemplateBuilder.h).
namespace TemplateMaker {

// Makes every template of `folder` into `outputFolder`/Templates, which it
// empties first, with the backgrounds of `backgroundList`. Returns the
// number of templates. Throws SourceError.
int Make(const QString& folder, const QString& backgroundList, const QString& outputFolder);

} // namespace TemplateMaker
