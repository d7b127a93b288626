#pragma once

#include "platform/Prompt.h"

#include <exception>
#include <utility>

// The one message a failed command, file operation or picture effect shows.
inline const QString kUnexpectedErrorText =
    QStringLiteral("Unexpected Error occurred... \nPlease close and re-open the application and try again!");
inline const QString kImageProcessingErrorText =
    QStringLiteral("IMAGE PROCESSING: Unexpected Error occurred... \nPlease close and re-open the "
                   "application and try again!");

// Runs one command as a whole: any exception it throws ends it, shows
// `message` in an error box and the program goes on. Returns false when the
// command failed.
template <class F> bool RunGuarded(F&& command, const QString& message = kUnexpectedErrorText)
{
    try {
        std::forward<F>(command)();
        return true;
    } catch (...) {
        Prompt::message(message, Prompt::Icon::Error);
        return false;
    }
}

// Mouse and paint handlers end silently instead.
template <class F> bool RunSilently(F&& handler)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        return false;
    }
}
