// The main of every test program: a headless application with its own
// settings file and its own configuration, data, cache, state and runtime
// folders, so tests never read or write the user's settings or files, and
// test programs running side by side never see each other's. Printing goes
// to files only: CUPS_SERVER names a print server that is not there, so a
// printer of the machine never takes a test's job. Programs a test starts
// inherit all of it. The tests
// of the core get a QGuiApplication, which proves the core runs without
// widgets; the others get a QApplication.
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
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
    QTemporaryDir home;
    if (!home.isValid())
        qFatal("no temporary folder for the test's home");
    const struct
    {
        const char* variable;
        const char* folder;
    } folders[] = {{"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},   {"XDG_CACHE_HOME", "cache"},
                   {"XDG_STATE_HOME", "state"},   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& f : folders) {
        const QString path = home.filePath(QLatin1String(f.folder));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(f.variable, QFile::encodeName(path));
    }
    qputenv("CUPS_SERVER", QFile::encodeName(home.filePath(QStringLiteral("no-print-server"))));

    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setOrganizationName(QStringLiteral("Quenlow"));
    TestApplication::setApplicationName(QStringLiteral("Mirthel"));

    QTemporaryDir settingsDir;
    Settings::UseFileForTesting(settingsDir.filePath(QStringLiteral("settings.ini")));
    SetProgramFolderForTesting(QStringLiteral(GREETING_BUILD_DIR));

    const int result = RUN_ALL_TESTS();
    // Written now, while the folders of the settings files are still there:
    // a settings store left with changes writes them when it goes, after
    // those folders are removed, and so made them again.
    Settings::Store().sync();
    return result;
}
