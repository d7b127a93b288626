/*
 * Gives tests their own folders and settings files, reads and writes whole files, runs other
 * programs, and exports cards while passing the resulting messages to Prompt. The folders and
 * settings files lie under one temporary folder, made on first use and shared by all tests of the
 * program, so tests that must not see each other's files need different names or a fresh call.
 */
#include "TestSupport.h"

#include "platform/Prompt.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

namespace TestSupport {

namespace {

// Every test program has a folder of its own (CTest runs them side by side),
// removed when the program ends.
const QTemporaryDir& programFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/greeting-tests-XXXXXX"));
    return folder;
}

} // namespace

QString FreshFolder(const QString& name)
{
    QDir base(programFolder().path());
    QDir dir(base.filePath(name));
    // Removing comes before making, so a second call with the same name deletes what the first
    // caller left and gives an empty folder.
    dir.removeRecursively();
    base.mkpath(name);
    return dir.absolutePath();
}

void FreshSettings()
{
    QDir(programFolder().path()).mkpath(QStringLiteral("settings"));
    // A new file name each time keeps options set by an earlier test from being read.
    Settings::UseFileForTesting(programFolder().path() + QStringLiteral("/settings/") +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini"));
}

// An empty result means either an empty file or one that could not be opened.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Starting gets up to 10 seconds of its own, and timeoutMs applies only after that. When the
// program does not start or finish in time, err says so and exitCode keeps its initial value; a
// program that crashed gives -1.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                      const QProcessEnvironment& environment, int timeoutMs)
{
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForStarted(10000)) {
        run.err = program + QStringLiteral(" could not be started: is it installed?");
        return run;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed program to be gone, so that the QProcess is not destroyed while it
        // still runs.
        process.waitForFinished();
        run.err = program + QStringLiteral(" did not finish in time");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The test program's main() may have set QT_QPA_PLATFORM for itself; removing it here keeps a
// child from inheriting that choice.
QProcessEnvironment HeadlessEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH"})
        env.remove(QLatin1String(name));
    return env;
}

QString Fixture(const QString& name)
{
    return QStringLiteral(GREETING_FIXTURES_DIR "/") + name;
}

FileOutcome ExportAndTell(const CQuindleDoc& doc, const QString& path, const CardExport::Options& options)
{
    const FileOutcome outcome = CardExport::Export(doc, path, options);
    Prompt::tell(CardExport::Messages(outcome, path, options.output));
    return outcome;
}

} // namespace TestSupport
