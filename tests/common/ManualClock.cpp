/*
 * Keeps a clock whose time is a fixed start plus an offset that only Advance() changes, and alarms
 * that ring from inside that call. The caller owns the alarms while the clock keeps plain pointers
 * to them, and each side tells the other when it goes, so either may be destroyed first.
 */
#include "ManualClock.h"

#include "platform/Alarm.h"

#include <algorithm>

class ManualClock::ManualAlarm : public Alarm
{
public:
    explicit ManualAlarm(ManualClock& clock) : m_clock(&clock) { clock.m_alarms.append(this); }
    ~ManualAlarm() override
    {
        if (m_clock)
            m_clock->m_alarms.removeOne(this);
    }

    void Start(std::chrono::milliseconds after) override
    {
        if (!m_clock)
            return;
        m_due = m_clock->m_now + std::max(after, std::chrono::milliseconds(0));
        m_order = ++m_clock->m_started;
        m_active = true;
    }
    void Stop() override { m_active = false; }
    bool IsActive() const override { return m_active; }

    // The clock went first: this alarm never rings.
    void Detach()
    {
        m_clock = nullptr;
        m_active = false;
    }
    void Ring()
    {
        // Cleared before the signal so that a slot can start the alarm again. Nothing may follow
        // the signal here, as a slot may delete the alarm.
        m_active = false;
        Q_EMIT rang();
    }
    bool RingsBefore(const ManualAlarm& other) const
    {
        return m_due < other.m_due || (m_due == other.m_due && m_order < other.m_order);
    }

    ManualClock* m_clock;
    std::chrono::milliseconds m_due{0};
    quint64 m_order = 0;
    bool m_active = false;
};

QDateTime ManualClock::DefaultStart()
{
    return QDateTime(QDate(2024, 5, 17), QTime(12, 0), Qt::UTC);
}

// The clock in use is remembered before this one takes its place, and the destructor puts it back,
// so nested clocks have to go in reverse order.
ManualClock::ManualClock(const QDateTime& start) : m_start(start.toUTC()), m_previous(&Clock::current())
{
    Clock::install(this);
}

ManualClock::~ManualClock()
{
    for (ManualAlarm* alarm : std::as_const(m_alarms))
        alarm->Detach();
    Clock::install(m_previous);
}

QDateTime ManualClock::NowUtc() const
{
    return m_start.addMSecs(m_now.count());
}

std::unique_ptr<Alarm> ManualClock::NewAlarm()
{
    return std::make_unique<ManualAlarm>(*this);
}

void ManualClock::Advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds until = m_now + std::max(by, std::chrono::milliseconds(0));
    for (;;) {
        // Looked for again after every ring: an alarm may start, stop or
        // delete alarms (itself among them) when it rings.
        ManualAlarm* next = nullptr;
        for (ManualAlarm* alarm : std::as_const(m_alarms)) {
            if (alarm->m_active && alarm->m_due <= until && (!next || alarm->RingsBefore(*next)))
                next = alarm;
        }
        if (!next)
            break;
        // Time moves to the alarm's own moment first, so a restart from a slot counts from there:
        // an alarm of 30 ms that restarts itself rings at 30, 60 and 90 during a first Advance()
        // of 100 ms, which ends at 100.
        m_now = next->m_due;
        next->Ring();
    }
    m_now = until;
}

int ManualClock::AlarmsSet() const
{
    return int(
        std::count_if(m_alarms.cbegin(), m_alarms.cend(), [](const ManualAlarm* a) { return a->m_active; }));
}

std::optional<std::chrono::milliseconds> ManualClock::NextAlarmIn() const
{
    std::optional<std::chrono::milliseconds> next;
    for (const ManualAlarm* alarm : m_alarms) {
        if (alarm->m_active && (!next || alarm->m_due - m_now < *next))
            next = alarm->m_due - m_now;
    }
    return next;
}
