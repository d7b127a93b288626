// The clock the program sets its timers on, and the one tests move by hand:
// the tests of the autosave and the like are only as good as this one.
#include "ManualClock.h"

#include "platform/Alarm.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ManualClock, AnAlarmRingsAtItsTimeAndNotBefore)
{
    ManualClock clock;
    EXPECT_EQ(&Clock::current(), &clock);
    const std::unique_ptr<Alarm> alarm = clock.NewAlarm();
    QList<QDateTime> rang;
    QObject::connect(alarm.get(), &Alarm::rang, [&] { rang << clock.NowUtc(); });
    EXPECT_FALSE(alarm->IsActive());
    EXPECT_EQ(clock.AlarmsSet(), 0);

    alarm->Start(2min);
    EXPECT_TRUE(alarm->IsActive());
    EXPECT_EQ(clock.NextAlarmIn(), std::optional(120000ms));
    clock.Advance(2min - 1ms);
    EXPECT_TRUE(rang.isEmpty());
    EXPECT_EQ(clock.NextAlarmIn(), std::optional(1ms));
    clock.Advance(1ms);
    EXPECT_EQ(rang, QList<QDateTime>{ManualClock::DefaultStart().addSecs(120)});
    EXPECT_FALSE(alarm->IsActive());
    EXPECT_EQ(clock.NextAlarmIn(), std::nullopt);
    // Once only.
    clock.Advance(1h);
    EXPECT_EQ(rang.size(), 1);
}

TEST(ManualClock, AlarmsRingInTheirOrderEachAtItsOwnTime)
{
    ManualClock clock;
    const std::unique_ptr<Alarm> late = clock.NewAlarm();
    const std::unique_ptr<Alarm> early = clock.NewAlarm();
    const std::unique_ptr<Alarm> stopped = clock.NewAlarm();
    QStringList rang;
    const auto note = [&](const char* name) {
        rang << QString::fromLatin1(name) + QLatin1Char('@') +
                    QString::number(ManualClock::DefaultStart().msecsTo(clock.NowUtc()));
    };
    QObject::connect(late.get(), &Alarm::rang, [&] { note("late"); });
    // An alarm that starts itself again when it rings: it rings on the way
    // as often as it falls due.
    QObject::connect(early.get(), &Alarm::rang, [&] {
        note("early");
        if (rang.size() < 3)
            early->Start(400ms);
    });
    QObject::connect(stopped.get(), &Alarm::rang, [&] { note("stopped"); });
    late->Start(1s);
    early->Start(300ms);
    stopped->Start(200ms);
    stopped->Stop();
    EXPECT_EQ(clock.AlarmsSet(), 2);
    clock.Advance(5s);
    EXPECT_EQ(rang, (QStringList{QStringLiteral("early@300"), QStringLiteral("early@700"),
                                 QStringLiteral("late@1000"), QStringLiteral("early@1100")}));
    EXPECT_EQ(clock.NowUtc(), ManualClock::DefaultStart().addSecs(5));

    // Started again while set, it rings at the new time only.
    rang.clear();
    late->Start(1s);
    clock.Advance(500ms);
    late->Start(1s);
    clock.Advance(999ms);
    EXPECT_TRUE(rang.isEmpty());
    clock.Advance(1ms);
    EXPECT_EQ(rang, QStringList{QStringLiteral("late@6500")});
}

TEST(ManualClock, IsInstalledWhileItLivesAndItsAlarmsFallSilentAfter)
{
    Clock& system = Clock::current();
    std::unique_ptr<Alarm> alarm;
    {
        ManualClock clock;
        EXPECT_EQ(&Clock::current(), &clock);
        alarm = clock.NewAlarm();
        alarm->Start(1s);
    }
    EXPECT_EQ(&Clock::current(), &system);
    EXPECT_FALSE(alarm->IsActive());
    alarm->Start(1s);
    EXPECT_FALSE(alarm->IsActive());
}

TEST(SystemClock, TellsTheTimeAndRingsOnTheEventLoop)
{
    Clock& clock = Clock::current();
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime now = clock.NowUtc();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTimeUtc());

    const std::unique_ptr<Alarm> alarm = clock.NewAlarm();
    QSignalSpy rang(alarm.get(), &Alarm::rang);
    alarm->Start(1ms);
    EXPECT_TRUE(alarm->IsActive());
    // It rings from the event loop, never inside Start.
    EXPECT_EQ(rang.count(), 0);
    ASSERT_TRUE(rang.wait(10000));
    EXPECT_FALSE(alarm->IsActive());
    alarm->Start(1ms);
    alarm->Stop();
    EXPECT_FALSE(alarm->IsActive());
}
