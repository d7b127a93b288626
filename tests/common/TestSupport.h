#pragma once

#include "export/CardExport.h"
#include "platform/FileOutcome.h"

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <csignal>
#include <ostream>
#include <sys/resource.h>

// Helpers shared by the test programs.
namespace TestSupport {

// A fresh empty folder for one test's files (under the system's temporary folder).
QString FreshFolder(const QString& name);

// Points the settings at a new, empty file (a first run), for this test.
void FreshSettings();

// Path of a file in tests/fixtures.
QString Fixture(const QString& name);

// A whole file; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
// Writes (replaces) a whole file; false when it cannot.
bool WriteFile(const QString& path, const QByteArray& bytes);

// What a program run to its end printed and returned.
struct ProgramRun
{
    int exitCode = -1; // -1 when it crashed, could not start or ran out of time
    QString out;
    QString err;
};
// Runs a program to its end (at most `timeoutMs`, then it is killed).
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder = QString(),
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                      int timeoutMs = 120000);
// The environment of a session without any display (and without a library
// path that could stand in for the program's own).
QProcessEnvironment HeadlessEnvironment();

// While it lives, no file of this process grows beyond `bytes`, as on a
// full disk: writes beyond it come up short, then fail ("File too large").
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// Exports the card as the window does once it has the answers to its
// questions (in `options`): the export, then the messages of its outcome
// through the installed prompt.
FileOutcome ExportAndTell(const CQuindleDoc& doc, const QString& path, const CardExport::Options& options);

// The colour at (x, y), as 0xAARRGGBB.
inline QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

} // namespace TestSupport

// GoogleTest shows texts as texts, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *out << (i ? ", \"" : "\"") << texts[i].toStdString() << '"';
    *out << '}';
}
