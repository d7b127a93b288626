#pragma once

#include <QKeySequence>
#include <QList>

// Accelerator table 128: the keys that reach commands from anywhere in the
// main window. A command may have several keys.
struct Accelerator
{
    QKeySequence key;
    int id;
};

namespace Accelerators {

const QList<Accelerator>& Table();

// The keys of one command, in table order.
QList<QKeySequence> KeysOf(int id);

} // namespace Accelerators
