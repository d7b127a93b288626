#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a freedesktop tool; what it printed on both channels is kept together.
struct ToolRun
{
    int exitCode = -1;
    QString output;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted(10000)) {
        run.output = program + QStringLiteral(" could not be started: is it installed?");
        return run;
    }
    process.waitForFinished(60000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

inline QString DesktopSource(const QString& name)
{
    return QStringLiteral(GREETING_DESKTOP_SOURCE "/") + name;
}

inline QString DesktopOutput(const QString& name)
{
    return QStringLiteral(GREETING_DESKTOP_OUTPUT "/") + name;
}

inline const QString kAppId = QStringLiteral(GREETING_APP_ID);
