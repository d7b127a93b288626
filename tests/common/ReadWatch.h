#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

// Things that stand where a file should be and are none: a pipe nobody
// writes into, which a reader that opens it waits on for ever, and a link
// to /dev/zero, which one that reads it to its end reads without end.
namespace NotAFile {

// Makes a pipe at `path`; false when it cannot.
bool MakePipe(const QString& path);
// Makes `path` a link to /dev/zero; false when it cannot.
bool MakeEndlessLink(const QString& path);

} // namespace NotAFile

// Watches whatever the calling thread runs while it lives, so that a reader
// caught by a pipe or a device fails its test instead of hanging the test
// run: once `deadline` has passed, it opens the given pipes for writing and
// closes them again and again, which lets a reader waiting on one go (it
// then reads their end), and Expired() says so. Memory that grows by more
// than `growth` cannot be stopped: the test program then ends at once with
// a message that says why.
class ReadWatch
{
public:
    explicit ReadWatch(QStringList pipes = {}, std::chrono::milliseconds deadline = std::chrono::seconds(20),
                       qint64 growth = qint64(512) << 20);
    ~ReadWatch();
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    // The deadline passed while it watched.
    bool Expired() const { return m_expired; }

private:
    void watch(std::chrono::milliseconds deadline, qint64 growth);

    QStringList m_pipes;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_expired{false};
    std::thread m_thread;
};
