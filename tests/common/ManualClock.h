#pragma once

#include "platform/Clock.h"

#include <QList>
#include <chrono>
#include <optional>

// A Clock for tests: it stands still until the test moves it. Advance()
// rings every alarm that falls due on the way, in the order they fall due,
// each with the clock showing its own time, and then stops at the end; so a
// test shows that nothing happens just short of a deadline and that it
// happens at the deadline, without waiting for either. Installs itself while
// it lives.
class ManualClock : public Clock
{
public:
    // Noon UTC on a fixed day, so that records of the time compare exactly.
    static QDateTime DefaultStart();

    explicit ManualClock(const QDateTime& start = DefaultStart());
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    QDateTime NowUtc() const override;
    std::unique_ptr<Alarm> NewAlarm() override;

    // Moves the time on by `by` (zero rings what is due now).
    void Advance(std::chrono::milliseconds by);
    // The alarms started and not yet rung or stopped.
    int AlarmsSet() const;
    // How long until the next of them rings; none when none is set.
    std::optional<std::chrono::milliseconds> NextAlarmIn() const;

private:
    class ManualAlarm;

    QDateTime m_start;
    std::chrono::milliseconds m_now{0};
    // The alarms alive, set or not; they tell the clock when they go.
    QList<ManualAlarm*> m_alarms;
    // Alarms due at the same moment ring in the order they were started.
    quint64 m_started = 0;
    Clock* m_previous = nullptr;
};
