/*
 * Sifts a list of export targets down to the existing files the user won't have replaced.
 */
#include "commands/ExportQuestions.h"

#include "export/PictureWriter.h"
#include "platform/Prompt.h"

#include <QFileInfo>

namespace ExportQuestions {

QStringList FilesToKeep(const QStringList& files)
{
    QStringList keep;
    for (const QString& file : files) {
        // A file not yet on disk raises no question; any answer but Yes keeps it.
        if (QFileInfo::exists(file) &&
            Prompt::ask(PictureWriter::OverwriteQuestion(file), Prompt::Buttons::YesNo,
                        Prompt::Icon::Information) != Prompt::Answer::Yes)
            keep << file;
    }
    return keep;
}

} // namespace ExportQuestions
