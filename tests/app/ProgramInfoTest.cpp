// --help and --version of the real program: they need no display, print on
// standard output and end with 0, and the usage is the one the README shows.
#include "TestSupport.h"

#include "app/CommandLine.h"
#include "platform/ProgramInfo.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TestSupport::ProgramRun greetingHeadless(const QStringList& arguments)
{
    return TestSupport::RunProgram(QStringLiteral(GREETING_BUILD_DIR "/greeting"), arguments, QString(),
                                   TestSupport::HeadlessEnvironment());
}

} // namespace

TEST(ProgramInfo, HelpPrintsTheUsageTheReadmeShows)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const TestSupport::ProgramRun help = greetingHeadless({QLatin1String(option)});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out, CommandLine::Usage());
    }

    QFile readme(QStringLiteral(GREETING_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    // The README shows the usage as a block indented by four blanks.
    const QStringList lines = CommandLine::Usage().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 5);
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("\n    ") + line + QLatin1Char('\n')));
    }
}

TEST(ProgramInfo, VersionNamesTheProgramAndTheBuildsVersion)
{
    const TestSupport::ProgramRun version = greetingHeadless({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, ProgramInfo::VersionLine() + QLatin1Char('\n'));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^greeting \\(Quenlow Mirthel\\) [0-9]+\\.[0-9]+\\.[0-9]+\n$"))
            .match(version.out)
            .hasMatch())
        << version.out.toStdString();
}
