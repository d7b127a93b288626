#pragma once

#include <functional>

// A last word before the process is ended by exit() from within the program
// rather than by returning from main: that is how Qt's X11 plugin ends the
// program when its display goes away ("The X11 connection broke"), in the
// middle of the event loop and without closing a window. Nothing can be
// shown any more then, but files can still be written.
//
// The function set runs at most once, on the thread that called exit(),
// before the static objects are destroyed that were made before it was set.
// Setting it again (even to the same function) moves its turn behind the
// static objects made since, so that whatever they serve still works for
// it. An empty function clears it, as the end of a clean run does.
namespace UnplannedExit {

void Set(std::function<void()> last);

} // namespace UnplannedExit
