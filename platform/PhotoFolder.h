#pragma once

#include <QString>

// The folder the picture dialog of "Clip-Art or Your Photo.." and "Add Your
// Own Photo" starts in: the user's pictures folder the first time, then the
// folder the user last took a picture from, kept between runs in the
// settings ("Options"/"PhotoFolder").
namespace PhotoFolder {

inline const QString kSettingName = QStringLiteral("PhotoFolder");

// The folder last taken from while it is there, else the user's pictures
// folder, else the home folder.
QString Start();
// Notes the folder of a picture the user took.
void Remember(const QString& chosenFile);

} // namespace PhotoFolder
