/*
 * Supplies the real clock, whose alarms wrap single-shot Qt timers, and the process-wide pointer
 * through which another clock can stand in for it.
 */
#include "platform/Clock.h"

#include "platform/Alarm.h"

#include <QTimer>

namespace {

// An alarm on the event loop's own timer.
class TimerAlarm : public Alarm
{
public:
    TimerAlarm()
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Alarm::rang);
    }

    // Starting an alarm that is still running restarts its wait, so it rings once, not twice.
    void Start(std::chrono::milliseconds after) override { m_timer.start(after); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemClock : public Clock
{
public:
    QDateTime NowUtc() const override { return QDateTime::currentDateTimeUtc(); }
    std::unique_ptr<Alarm> NewAlarm() override { return std::make_unique<TimerAlarm>(); }
};

SystemClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

Clock*& installedClock()
{
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

Clock& Clock::current()
{
    // Looked up afresh on each call, so a change of clock shows at the next one; alarms already
    // made stay as they are.
    return installedClock() ? *installedClock() : systemClock();
}

void Clock::install(Clock* clock)
{
    installedClock() = clock;
}
