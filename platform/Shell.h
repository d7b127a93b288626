#pragma once

#include <QString>

// Hands a document or an address to the desktop, as the shell's "open" verb
// does. A local path is always opened as a file, never parsed as an address;
// an address must be http, https or mailto. Returns false when the desktop
// could not open it (the desktop shows its own message, if any).
bool ShellOpen(const QString& pathOrAddress);
