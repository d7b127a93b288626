#pragma once

#include <QDateTime>
#include <memory>

class Alarm;

// Where the program reads the time and sets its timers. The program runs on
// the system's clock; a test installs one that stands still until the test
// moves it, so that "two minutes later" takes no time and "not yet" is
// certain rather than likely on a slow machine.
class Clock
{
public:
    virtual ~Clock() = default;

    // The time now, in UTC.
    virtual QDateTime NowUtc() const = 0;
    // A new alarm on this clock, not yet started; it lives on the calling
    // thread. A clock outlives the alarms it made.
    virtual std::unique_ptr<Alarm> NewAlarm() = 0;

    // The installed clock (the system's until something else is installed).
    static Clock& current();
    // Installs `clock` (not owned; nullptr goes back to the system's clock).
    static void install(Clock* clock);
};
