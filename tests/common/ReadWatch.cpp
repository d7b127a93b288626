/*
 * Makes paths that block a reader or never end, and runs a thread that gets a test unstuck from
 * them. About every 10 ms the thread compares the memory in use and the time with their limits,
 * until the destructor sets the stop flag and joins it.
 */
#include "ReadWatch.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NotAFile {

bool MakePipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool MakeEndlessLink(const QString& path)
{
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

} // namespace NotAFile

namespace {

// The memory the process holds, in bytes.
qint64 residentBytes()
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long long pages = 0, resident = 0;
    const int read = std::fscanf(statm, "%lld %lld", &pages, &resident);
    std::fclose(statm);
    // The second number in statm counts resident pages, hence the page size; 0 stands for a failed
    // read.
    return read == 2 ? qint64(resident) * ::sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

ReadWatch::ReadWatch(QStringList pipes, std::chrono::milliseconds deadline, qint64 growth)
    : m_pipes(std::move(pipes))
{
    m_thread = std::thread([this, deadline, growth] { watch(deadline, growth); });
}

ReadWatch::~ReadWatch()
{
    m_stop = true;
    m_thread.join();
}

void ReadWatch::watch(std::chrono::milliseconds deadline, qint64 growth)
{
    const qint64 before = residentBytes();
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!m_stop) {
        if (residentBytes() - before > growth) {
            std::fprintf(stderr, "A reader keeps reading: the memory grew by more than %lld MiB.\n",
                         static_cast<long long>(growth >> 20));
            std::fflush(stderr);
            // _Exit() runs no destructors or exit handlers, which might wait for the reader that
            // is still busy.
            std::_Exit(3);
        }
        if (std::chrono::steady_clock::now() >= end) {
            m_expired = true;
            // A writer that comes and goes: a reader waiting in open() goes
            // on, and one waiting in read() reads the pipe's end.
            for (const QString& pipe : std::as_const(m_pipes)) {
                // O_NONBLOCK makes open() fail at once when nobody has the pipe open for reading;
                // without it this thread would hang too.
                const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
