/*
 * Runs tools for the desktop tests and joins file names to the source and output folders, which
 * arrive as string macros.
 */
#pragma once

#include "TestSupport.h"

#include <QString>
#include <QStringList>

// Runs a freedesktop tool; what it printed on both channels, together.
struct ToolRun
{
    int exitCode = -1;
    QString output;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    const TestSupport::ProgramRun run = TestSupport::RunProgram(program, arguments);
    // Error output follows all normal output, so the order between the two channels is lost.
    return ToolRun{run.exitCode, run.out + run.err};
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
