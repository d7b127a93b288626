#pragma once

#include <QString>

// The messages for a file the program could not write, read or remove,
// naming the file as the user knows it.
namespace FileError {

// "Access to NAME was denied." when the file or its folder may not be
// changed, "NAME was not found." when it is missing, otherwise "An
// unexpected file error occurred while accessing NAME.".
QString Text(const QString& path);

// "NAME could not be saved:" and, on a line of its own, the writer's reason
// ("Permission denied", "No space left on device"): what it met, rather
// than a guess from the state of the file afterwards.
QString CannotSaveText(const QString& path, const QString& why);

// The system's words for an error number ("No space left on device").
QString SystemReason(int error);

} // namespace FileError
