// The main of every test program: a headless application with its own
// settings file, so tests never read or write the user's settings. The tests
// of the core get a QGuiApplication, which proves the core runs without
// widgets; the others get a QApplication.
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef GREETING_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setOrganizationName(QStringLiteral("Quenlow"));
    TestApplication::setApplicationName(QStringLiteral("Mirthel"));

    QTemporaryDir settingsDir;
    Settings::UseFileForTesting(settingsDir.filePath(QStringLiteral("settings.ini")));
    SetProgramFolderForTesting(QStringLiteral(GREETING_BUILD_DIR));

    return RUN_ALL_TESTS();
}
