// Cards handed over by later starts open one at a time, never inside a
// modal loop, however many arrive.
#include "app/OpenRequests.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the main loop until `done` or `ms` milliseconds have passed.
void runUntil(const std::function<bool()>& done, int ms = 2000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(OpenRequests, CardsOpenOneAtATimeAndNeverInsideAModalLoop)
{
    QStringList opened;
    int depth = 0, deepest = 0;
    OpenRequests* queue = nullptr;
    OpenRequests requests([&](const QString& path) {
        deepest = std::max(deepest, ++depth);
        opened << path;
        if (path == QLatin1String("missing.mrtc")) {
            // What a card that cannot be opened shows: a message box, during
            // whose loop more requests arrive.
            QDialog box;
            QTimer::singleShot(30, &box, [&] {
                queue->Add({QStringLiteral("c.mrtc"), QStringLiteral("d.mrtc")});
            });
            QTimer::singleShot(400, &box, &QDialog::accept);
            box.exec();
            EXPECT_EQ(opened.size(), 1) << "opened inside the message box's loop";
        }
        --depth;
    });
    queue = &requests;

    requests.Add({QStringLiteral("missing.mrtc"), QStringLiteral("b.mrtc"), QStringLiteral("missing.mrtc")});
    runUntil([&] { return opened.size() == 4; });
    EXPECT_EQ(opened, (QStringList{QStringLiteral("missing.mrtc"), QStringLiteral("b.mrtc"),
                                   QStringLiteral("c.mrtc"), QStringLiteral("d.mrtc")}));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(requests.Waiting(), 0);
}

TEST(OpenRequests, CardsWaitForADialogOrAnExportToEnd)
{
    QStringList opened;
    OpenRequests requests([&](const QString& path) { opened << path; });

    // A dialog of the user's is open.
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    requests.Add({QStringLiteral("a.mrtc")});
    runUntil([] { return false; }, 2 * OpenRequests::kRetryInterval);
    EXPECT_TRUE(opened.isEmpty());
    dialog.hide();
    runUntil([&] { return !opened.isEmpty(); });
    EXPECT_EQ(opened, QStringList{QStringLiteral("a.mrtc")});

    // An export runs under the wait cursor, letting the window repaint.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    requests.Add({QStringLiteral("b.mrtc")});
    runUntil([] { return false; }, 2 * OpenRequests::kRetryInterval);
    EXPECT_EQ(opened.size(), 1);
    QGuiApplication::restoreOverrideCursor();
    runUntil([&] { return opened.size() == 2; });
    EXPECT_EQ(opened.last(), QStringLiteral("b.mrtc"));
}

TEST(OpenRequests, AFloodOfRequestsIsBounded)
{
    int opened = 0;
    OpenRequests requests([&](const QString&) { ++opened; });
    QStringList flood;
    for (int i = 0; i < 5000; ++i)
        flood << QStringLiteral("/gone/card%1.mrtc").arg(i);
    requests.Add(flood);
    EXPECT_EQ(requests.Waiting(), OpenRequests::kMostWaiting);
    runUntil([&] { return requests.Waiting() == 0; });
    EXPECT_EQ(opened, OpenRequests::kMostWaiting);
}
