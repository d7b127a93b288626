#pragma once

#include <QStringList>

// The question the window asks before an export replaces one of the user's
// files. The exports themselves never ask: they take the answers
// (CardExport::Options::keep).
namespace ExportQuestions {

// Asks about each file of `files` that exists, in their order and before
// anything is written, whether to replace it; returns the files the user
// keeps.
QStringList FilesToKeep(const QStringList& files);

} // namespace ExportQuestions
