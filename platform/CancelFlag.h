#pragma once

#include <atomic>

// A request to stop work the user waits for (decoding a picture, playing a
// metafile): set on the thread the user works on, looked at by the work as
// it goes, which then stops at the next point it can and gives up what it
// made.
class CancelFlag
{
public:
    CancelFlag() = default;
    virtual ~CancelFlag() = default;
    CancelFlag(const CancelFlag&) = delete;
    CancelFlag& operator=(const CancelFlag&) = delete;

    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    // Virtual so that a test can have the work stopped at a point of its
    // choosing rather than whenever another thread gets round to it.
    virtual bool IsCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    // True when `flag` is given and set; work without a flag runs to its end.
    static bool IsSet(const CancelFlag* flag) { return flag && flag->IsCancelled(); }

private:
    std::atomic_bool m_cancelled{false};
};
