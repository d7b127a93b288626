#pragma once

#include <QObject>
#include <chrono>

// A single-shot timer set on a Clock (Clock::NewAlarm): once started it
// rings once, that long after it was started, on the thread that owns it.
// Starting it again while it is set moves the time it rings; stopping it
// means it does not ring. The program's alarms run on the system's clock;
// a test's run on a clock it moves by hand.
class Alarm : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~Alarm() override;

    virtual void Start(std::chrono::milliseconds after) = 0;
    virtual void Stop() = 0;
    // Started and not yet rung or stopped.
    virtual bool IsActive() const = 0;

Q_SIGNALS:
    void rang();
};
