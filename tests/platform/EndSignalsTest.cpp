// SIGTERM and SIGHUP, caught while an EndSignals lives and told from the
// event loop; ending the program again, as before, once it is gone.
#include "platform/EndSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

TEST(EndSignals, TermAndHangUpComeFromTheEventLoopWhileOneListens)
{
    struct sigaction before = {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        EndSignals listener;
        ASSERT_TRUE(listener.IsListening());
        // One listener at a time: the handlers write into one pipe.
        EXPECT_FALSE(EndSignals().IsListening());
        QSignalSpy requested(&listener, &EndSignals::endRequested);
        for (const int signal : {SIGTERM, SIGHUP}) {
            requested.clear();
            ASSERT_EQ(::raise(signal), 0);
            // Nothing happens in the handler itself.
            EXPECT_EQ(requested.count(), 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return requested.count() > 0; }, 10000)) << signal;
            EXPECT_EQ(requested.count(), 1);
            EXPECT_EQ(requested.constFirst().constFirst().toInt(), signal);
        }
    }
    struct sigaction after = {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
