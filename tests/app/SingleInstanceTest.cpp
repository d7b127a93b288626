/*
 * Checks how a second start of the program passes its card paths to the one already running, over
 * a local socket. The running side calls Listen() on a name and emits filesReceived; the starting
 * side calls HandOff() with the same name and learns whether its files were taken. The listener
 * answers from its event loop, so the tests put the client in another thread or process and keep
 * handling events meanwhile. ServerNameIn() is tested for choosing a private folder for the name.
 * The last two tests fork a child under another user id and are skipped unless run as root.
 */
#include "app/SingleInstance.h"
#include "platform/UserOnly.h"
#include "tests/common/TestSupport.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The second start runs in its own thread here, as it would be another
// process: it blocks while the running program answers from its event loop.
bool handOffFromAnotherThread(const QString& name, const QStringList& files, int timeoutMs = 3000)
{
    // Only `done` is atomic, since the loop below reads it while the thread runs. `taken` is
    // written before it and read after join(), so a plain bool is enough.
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread second([&] {
        taken = SingleInstance::HandOff(name, files, timeoutMs);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    // One more round delivers what was still queued when the hand-off ended, before the caller
    // looks at its signal spy.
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

    // The card is handed over by a relative name, and the receiver must get the full path.
    // HandOff() therefore has to resolve it against the folder of the second start, set here.
    QDir::setCurrent(folder);
    EXPECT_TRUE(handOffFromAnotherThread(running, {QStringLiteral("card one.mrtc")}));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0][0].toStringList(),
              QStringList{QDir(folder).filePath(QStringLiteral("card one.mrtc"))});

    // Nobody listens on the other name: the start goes on by itself.
    EXPECT_FALSE(SingleInstance::HandOff(other, {QStringLiteral("x.mrtc")}, 300));

    // A second program cannot take the running one's name.
    SingleInstance second(running);
    // Failing is not enough: the attempt must also leave the first program's socket working, which
    // the next line looks at.
    EXPECT_FALSE(second.Listen());
    EXPECT_TRUE(first.IsListening());
}

TEST(SingleInstance, ASocketLeftBehindIsTakenOver)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("instance-stale"));
    const QString name = QDir(folder).filePath(QStringLiteral("left"));
    // A socket file with nobody behind it, as a program that died leaves it.
    {
        // An empty ordinary file will do: the path is taken, so a socket cannot be bound to it
        // until the leftover is removed, and nobody answers a connection.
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
        // A request starts with its length in four bytes, high byte first. 7fffffff announces
        // 2147483647 bytes, while only 64 follow, so a reader that trusted the number would wait
        // for the rest or reserve memory for it.
        s.write(huge);
        s.waitForBytesWritten(2000);
        // Returns early when the program closes the connection, and after two seconds at the
        // latest.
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

TEST(SingleInstance, TheChannelLivesInAFolderOfTheUsersOwn)
{
    const QString folder = TestSupport::FreshFolder(QStringLiteral("instance-folders"));
    const QString fallback = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                 .filePath(QStringLiteral("handoff"));
    const QString own = folder + QStringLiteral("/own");
    const QString open = folder + QStringLiteral("/open");
    const QString link = folder + QStringLiteral("/link");
    ASSERT_TRUE(UserOnly::EnsurePrivateFolder(own));
    ASSERT_TRUE(QDir().mkpath(open));
    // Mode 0707: the owner and all others may read, write and enter.
    ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther));
    // The link leads to the private folder, so its target alone would pass. It must still be
    // turned down because it is a link.
    ASSERT_TRUE(QFile::link(own, link));

    struct Case
    {
        const char* what;
        QString runtime;
        QString folder;
    };
    const Case cases[] = {
        {"the runtime folder", own, own},
        {"no runtime folder", QString(), fallback},
        // Anyone may put a listener of their own into it.
        {"a runtime folder open to others", open, fallback},
        {"a link, which may lead anywhere", link, fallback},
    };
    for (const Case& c : cases) {
        // An unsuitable runtime folder is no error; the name then lies in the fallback folder,
        // which has to be private by the time the call returns.
        const QString name = SingleInstance::ServerNameIn(c.runtime);
        EXPECT_EQ(QFileInfo(name).absolutePath(), c.folder) << c.what;
        EXPECT_TRUE(UserOnly::IsPrivateFolder(QFileInfo(name).absolutePath())) << c.what;
    }
    // A fallback folder opened to others is taken back.
    ASSERT_TRUE(QFile::setPermissions(fallback, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ExeOther));
    // The folder was just given mode 0701. Asking for the name again must keep the same folder and
    // tighten its rights, not move elsewhere.
    EXPECT_EQ(QFileInfo(SingleInstance::ServerNameIn(QString())).absolutePath(), fallback);
    EXPECT_TRUE(UserOnly::IsPrivateFolder(fallback));
}

namespace {

// Runs `work` as another user (nobody) in a child process; returns its pid
// and a pipe the child reports on. Only root can do this.
pid_t asAnotherUser(int report[2], const std::function<void(int reportFd)>& work)
{
    if (::pipe(report) != 0)
        return -1;
    // The pipe is made before the fork so that both processes hold it. The child leaves through
    // _exit() and never returns into the test, where it would run the remaining tests a second
    // time.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::alarm(10); // never outlives the test
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        work(report[1]);
        ::_exit(0);
    }
    ::close(report[1]);
    // With the parent's write end closed, the child holds the last one. If it dies without a
    // report, the read ends and readNumber() gives -1 instead of blocking.
    return pid;
}

// A folder in the shared temporary folder that every user may write into,
// as a careless fallback would use.
QString sharedWithEveryone(const QTemporaryDir& dir)
{
    ::chmod(QFile::encodeName(dir.path()).constData(), 0777);
    return dir.path();
}

// Blocks until the child has written one int. -1 means that it ended without one.
int readNumber(int fd)
{
    int n = -1;
    if (::read(fd, &n, sizeof n) != sizeof n)
        return -1;
    return n;
}

sockaddr_un socketAddress(const QByteArray& path)
{
    // Zero-filled, so the copied path is followed by a null byte. Nothing checks the length: the
    // path has to be shorter than sun_path, as the short ones under /tmp are.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

} // namespace

TEST(SingleInstance, AnotherUsersListenerLearnsNoCard)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a listener as another user";
    const QTemporaryDir shared(QStringLiteral("/tmp/greeting-test-XXXXXX"));
    const QString folder = sharedWithEveryone(shared);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/greeting-mirthel"));
    int report[2];
    const pid_t child = asAnotherUser(report, [&](int out) {
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = socketAddress(path);
        if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(server, 1) != 0)
            ::_exit(3);
        // Sent once the socket listens; the parent waits for it, so HandOff() cannot come too
        // early and fail for want of a listener.
        int ready = 1;
        (void)!::write(out, &ready, sizeof ready);
        const int client = ::accept(server, nullptr, nullptr);
        char buffer[4096];
        int got = 0;
        // Counts until the other end closes the connection. The total goes back through the pipe
        // and has to be 0: HandOff() must notice whose listener it is before it sends a byte.
        for (ssize_t n; (n = ::read(client, buffer, sizeof buffer)) > 0;)
            got += int(n);
        const char taken = 1;
        (void)!::send(client, &taken, 1, MSG_NOSIGNAL);
        (void)!::write(out, &got, sizeof got);
    });
    ASSERT_GT(child, 0);
    ASSERT_EQ(readNumber(report[0]), 1);

    // Called directly on the test's thread, as the listener is a separate process and needs no
    // event loop here.
    EXPECT_FALSE(
        SingleInstance::HandOff(QString::fromLocal8Bit(path), {QStringLiteral("/cards/secret.mrtc")}, 2000));
    EXPECT_EQ(readNumber(report[0]), 0) << "bytes the other user received";
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST(SingleInstance, ARequestFromAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    const QTemporaryDir shared(QStringLiteral("/tmp/greeting-test-XXXXXX"));
    const QString folder = sharedWithEveryone(shared);
    const QString name = folder + QStringLiteral("/greeting-mirthel");
    SingleInstance instance(name);
    ASSERT_TRUE(instance.Listen());
    // The server's socket is this user's alone; opened here to others as
    // another user could never get it, to show the second check.
    ::chmod(QFile::encodeName(name).constData(), 0777);
    QSignalSpy received(&instance, &SingleInstance::filesReceived);

    // A well-formed request, as the program itself sends it.
    QByteArray request;
    {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x4D495254) << QStringList{QStringLiteral("/tmp/planted.mrtc")};
        QDataStream head(&request, QIODevice::WriteOnly);
        head.setVersion(QDataStream::Qt_6_4);
        // The length counts the payload alone, not its own four bytes: a payload of 60 bytes makes
        // a request of 64.
        head << quint32(payload.size());
        request += payload;
    }
    const QByteArray path = QFile::encodeName(name);
    int report[2];
    const pid_t child = asAnotherUser(report, [&](int out) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = socketAddress(path);
        // Three outcomes are kept apart: -1 if the connection failed, 0 if it was closed without
        // an answer, and otherwise the byte received. The test wants 0, which shows that the child
        // did get through to the socket.
        int answer = -1;
        if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            (void)!::send(client, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
            char taken = 0;
            answer = ::read(client, &taken, 1) == 1 ? taken : 0;
        }
        (void)!::write(out, &answer, sizeof answer);
    });
    ASSERT_GT(child, 0);
    int answer = -2;
    // The pipe is read in a thread of its own because this one has to handle events, or the server
    // would never look at the request. Should the deadline pass, join() still ends: the child's
    // alarm stops it after ten seconds, which closes the pipe.
    std::thread reader([&] { answer = readNumber(report[0]); });
    QDeadlineTimer deadline(3000);
    while (answer == -2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    reader.join();
    EXPECT_EQ(answer, 0) << "the other user's request was taken";
    EXPECT_EQ(received.size(), 0);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
}
