#pragma once

#include <functional>

class CancelFlag;

// Runs work the user waits for (decoding a picture, playing a metafile) and
// says whether it ran to its end. The window's runs the work off the
// interface thread, with the wait cursor and, after a moment, a way to
// cancel it; Here() runs it on the calling thread and is never cancelled,
// for the command line and the tests of the core. Whoever asks for the work
// asks the user its questions before or after it, never inside it.
class LongWork
{
public:
    // The work; it looks at `cancel` as it goes and returns soon once it is
    // set.
    using Job = std::function<void(const CancelFlag& cancel)>;

    virtual ~LongWork() = default;

    // Runs `job` and returns once it has returned: false when the user
    // cancelled it, and what it made is then not wanted.
    virtual bool Run(const Job& job) = 0;

    // Runs the job on the calling thread.
    static LongWork& Here();
};
