// Cards handed over by later starts open one at a time, never inside a
// modal loop, however many arrive. The queue looks again a while after it
// found the program busy; that while passes on a clock the test moves by
// hand, so "still waiting" is checked after a given number of looks rather
// than after a guess at how many a machine manages in a time.
#include "app/OpenRequests.h"
#include "tests/common/ManualClock.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kRetry(OpenRequests::kRetryInterval);

// Runs the main loop, one retry interval passing on `clock` a round, until
// `done` or `rounds` rounds.
bool runUntil(ManualClock& clock, const std::function<bool()>& done, int rounds = 500)
{
    for (int round = 0; round < rounds && !done(); ++round) {
        QCoreApplication::processEvents();
        if (!done())
            clock.Advance(kRetry);
    }
    return done();
}

// Runs the main loop while `rounds` retry intervals pass on `clock`.
void runFor(ManualClock& clock, int rounds)
{
    runUntil(
        clock, [] { return false; }, rounds);
    QCoreApplication::processEvents();
}

} // namespace

TEST(OpenRequests, CardsOpenOneAtATimeAndNeverInsideAModalLoop)
{
    ManualClock clock;
    QStringList opened;
    int depth = 0, deepest = 0;
    OpenRequests* queue = nullptr;
    OpenRequests requests([&](const QString& path) {
        deepest = std::max(deepest, ++depth);
        opened << path;
        if (path == QLatin1String("missing.mrtc")) {
            // What a card that cannot be opened shows: a message box, during
            // whose loop more requests arrive and the queue looks at them
            // a few times.
            QDialog box;
            QTimer::singleShot(0, &box, [&] {
                queue->Add({QStringLiteral("c.mrtc"), QStringLiteral("d.mrtc")});
                QTimer::singleShot(0, &box, [&] {
                    EXPECT_EQ(clock.AlarmsSet(), 1) << "the queue did not look inside the box's loop";
                    runFor(clock, 5);
                    box.accept();
                });
            });
            box.exec();
            EXPECT_EQ(opened.size(), 1) << "opened inside the message box's loop";
        }
        --depth;
    });
    queue = &requests;

    requests.Add({QStringLiteral("missing.mrtc"), QStringLiteral("b.mrtc"), QStringLiteral("missing.mrtc")});
    EXPECT_TRUE(runUntil(clock, [&] { return opened.size() == 4; }));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("missing.mrtc"), QStringLiteral("b.mrtc"),
                                   QStringLiteral("c.mrtc"), QStringLiteral("d.mrtc")}));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(requests.Waiting(), 0);
}

TEST(OpenRequests, CardsWaitForADialogOrAnExportToEnd)
{
    ManualClock clock;
    QStringList opened;
    OpenRequests requests([&](const QString& path) { opened << path; });

    // A dialog of the user's is open: the queue looks again and again, and
    // once it is gone, at the next look, the card opens.
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    requests.Add({QStringLiteral("a.mrtc")});
    runFor(clock, 10);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(clock.NextAlarmIn(), std::optional(kRetry));
    dialog.hide();
    clock.Advance(kRetry - 1ms);
    EXPECT_TRUE(opened.isEmpty());
    clock.Advance(1ms);
    EXPECT_EQ(opened, QStringList{QStringLiteral("a.mrtc")});

    // An export runs under the wait cursor, letting the window repaint.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    requests.Add({QStringLiteral("b.mrtc")});
    runFor(clock, 10);
    EXPECT_EQ(opened.size(), 1);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_TRUE(runUntil(
        clock, [&] { return opened.size() == 2; }, 1));
    EXPECT_EQ(opened.last(), QStringLiteral("b.mrtc"));
    EXPECT_EQ(clock.AlarmsSet(), 0);
}

TEST(OpenRequests, AFloodOfRequestsIsBounded)
{
    ManualClock clock;
    int opened = 0;
    OpenRequests requests([&](const QString&) { ++opened; });
    QStringList flood;
    for (int i = 0; i < 5000; ++i)
        flood << QStringLiteral("/gone/card%1.mrtc").arg(i);
    requests.Add(flood);
    EXPECT_EQ(requests.Waiting(), OpenRequests::kMostWaiting);
    // One a round of the loop, with no time passing: nothing keeps them.
    for (int round = 0; round < 10 * OpenRequests::kMostWaiting && requests.Waiting() > 0; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(requests.Waiting(), 0);
    EXPECT_EQ(opened, OpenRequests::kMostWaiting);
}
