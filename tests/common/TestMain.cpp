// The main of every test program: a headless application with its own
// settings file, so tests never read or write the user's settings.
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quenlow"));
    QApplication::setApplicationName(QStringLiteral("Mirthel"));

    QTemporaryDir settingsDir;
    Settings::UseFileForTesting(settingsDir.filePath(QStringLiteral("settings.ini")));
    SetProgramFolderForTesting(QStringLiteral(GREETING_BUILD_DIR));

    return RUN_ALL_TESTS();
}
