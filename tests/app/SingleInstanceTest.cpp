#include "app/SingleInstance.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The second start runs in its own thread here, as it would be another
// process: it blocks while the running program answers from its event loop.
bool handOffFromAnotherThread(const QString& name, const QStringList& files, int timeoutMs = 3000)
{
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread second([&] {
        taken = SingleInstance::HandOff(name, files, timeoutMs);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    QCoreApplication::processEvents();
    return taken;
}

} // namespace

TEST(SingleInstance, ASecondStartHandsItsCardsToTheRunningProgram)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("instance"));
    const QString running = QDir(folder).filePath(QStringLiteral("running"));
    const QString other = QDir(folder).filePath(QStringLiteral("other"));

    SingleInstance first(running);
    ASSERT_TRUE(first.Listen());
    QSignalSpy received(&first, &SingleInstance::filesReceived);

    QDir::setCurrent(folder);
    EXPECT_TRUE(handOffFromAnotherThread(running, {QStringLiteral("card one.mrtc")}));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][0].toStringList(),
              QStringList{QDir(folder).filePath(QStringLiteral("card one.mrtc"))});

    // Nobody listens on the other name: the start goes on by itself.
    EXPECT_FALSE(SingleInstance::HandOff(other, {QStringLiteral("x.mrtc")}, 300));

    // A second program cannot take the running one's name.
    SingleInstance second(running);
    EXPECT_FALSE(second.Listen());
    EXPECT_TRUE(first.IsListening());
}

TEST(SingleInstance, ASocketLeftBehindIsTakenOver)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("instance-stale"));
    const QString name = QDir(folder).filePath(QStringLiteral("left"));
    // A socket file with nobody behind it, as a program that died leaves it.
    {
        QFile stale(name);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance instance(name);
    EXPECT_TRUE(instance.Listen());
    QSignalSpy received(&instance, &SingleInstance::filesReceived);
    EXPECT_TRUE(handOffFromAnotherThread(name, {QStringLiteral("/cards/a.mrtc")}));
    EXPECT_EQ(received.size(), 1);
}

TEST(SingleInstance, GarbageOnTheSocketIsDropped)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("instance-garbage"));
    const QString name = QDir(folder).filePath(QStringLiteral("sock"));
    SingleInstance instance(name);
    ASSERT_TRUE(instance.Listen());
    QSignalSpy received(&instance, &SingleInstance::filesReceived);

    std::thread sender([&] {
        QLocalSocket s;
        s.connectToServer(name);
        if (!s.waitForConnected(2000))
            return;
        // Claims a request far larger than any the program reads.
        const QByteArray huge = QByteArray::fromHex("7fffffff") + QByteArray(64, 'x');
        s.write(huge);
        s.waitForBytesWritten(2000);
        s.waitForDisconnected(2000);
    });
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sender.join();
    EXPECT_EQ(received.size(), 0);
    // And the program still serves the next start.
    EXPECT_TRUE(handOffFromAnotherThread(name, {QStringLiteral("/cards/b.mrtc")}));
    EXPECT_EQ(received.size(), 1);
}
