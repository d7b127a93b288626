#include "platform/UnplannedExit.h"

#include <cstdlib>
#include <utility>

namespace UnplannedExit {

namespace {

std::function<void()>& lastWord()
{
    static std::function<void()> last;
    return last;
}

void runLastWord()
{
    // Taken out first: it runs once, however often it was registered.
    const std::function<void()> last = std::exchange(lastWord(), nullptr);
    if (last)
        last();
}

} // namespace

void Set(std::function<void()> last)
{
    const bool any = bool(last);
    lastWord() = std::move(last);
    // Registered after the static above is made, so it runs before that is
    // destroyed; handlers run in the reverse order of their registration.
    if (any)
        std::atexit(runLastWord);
}

} // namespace UnplannedExit
