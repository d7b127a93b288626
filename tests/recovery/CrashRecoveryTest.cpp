// A real crash, a real request to end and a display that goes away, each
// followed by the next start. The program runs as its own process on a
// virtual X display (Xvfb); xdotool types the edit into its window as a user
// would (click the page, Ctrl+A, Delete). Killed with SIGKILL once a
// recovery copy one second after the change is on disk or twelve seconds
// after the change with the Options of a first run, asked to end with
// SIGTERM, or left without its X server, before any copy came by the clock:
// the next start must offer the card with the edit in it, recover it and
// save it to the card's own file.
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "platform/RecordingPrompt.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The number of elements in a card file; -1 when it does not read.
int elementsIn(const QString& path)
{
    RecordingPrompt quiet;
    CQuindleDoc doc;
    return CardFile::Read(path, doc).done() ? int(doc.Elements().size()) : -1;
}

// An X server of its own, on the first free display number.
class VirtualDisplay
{
public:
    bool Start()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return false;
        QByteArray line;
        while (!line.contains('\n') && m_server.waitForReadyRead(20000))
            line += m_server.readAllStandardOutput();
        bool ok = false;
        const int number = line.trimmed().toInt(&ok);
        if (ok)
            m_display = QStringLiteral(":%1").arg(number);
        return ok;
    }
    // The X server ends, as it does at a logout or when it crashes.
    void Stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished();
    }
    ~VirtualDisplay() { Stop(); }
    QString Name() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

class CrashRecovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = TestSupport::FreshFolder(QStringLiteral("crash-home"));
        for (const char* folder : {"config/Quenlow", "data", "cache", "state", "runtime"})
            QDir(m_home).mkpath(QLatin1String(folder));
        QFile::setPermissions(m_home + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A copy one second after a change.
        QFile settings(m_home + QStringLiteral("/config/Quenlow/Mirthel.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Options]\nAutosaveSeconds=1\n");
        settings.close();
        m_settings = settings.fileName();

        // Three rectangles on the front, one inside.
        CQuindleDoc card;
        for (int i = 0; i < 3; ++i)
            card.AddElement(std::make_shared<CRectangle>(QPoint(60 + 20 * i, 60), QPoint(160 + 20 * i, 160)));
        auto inside = std::make_shared<CRectangle>(QPoint(80, 80), QPoint(200, 200));
        inside->m_section = 2;
        card.AddElement(inside);
        m_card = m_home + QStringLiteral("/birthday.mrtc");
        ASSERT_TRUE(CardFile::Write(m_card, card).done());

        m_env = QProcessEnvironment::systemEnvironment();
        startDisplay();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/config"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/data"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/cache"));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), m_home + QStringLiteral("/state"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/runtime"));
    }

    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

    void startDisplay()
    {
        ASSERT_TRUE(m_display.Start()) << "Xvfb could not be started";
        m_env.insert(QStringLiteral("DISPLAY"), m_display.Name());
    }

    // No copy comes by the interval while the test runs.
    void copiesOnlyByTheHour()
    {
        ASSERT_TRUE(TestSupport::WriteFile(m_settings, "[Options]\nAutosaveSeconds=3600\n"));
    }

    // The Options as a first run has them.
    void firstRunSettings() { ASSERT_TRUE(QFile::remove(m_settings)); }

    void startProgram(const QStringList& arguments)
    {
        m_program.setProcessEnvironment(m_env);
        m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_program.start(QStringLiteral(GREETING_BUILD_DIR "/greeting"), arguments);
        ASSERT_TRUE(m_program.waitForStarted(10000));
    }

    // Runs xdotool on the virtual display; its output, trimmed.
    QString xdotool(const QStringList& arguments, int timeoutMs = 30000)
    {
        QProcess tool;
        tool.setProcessEnvironment(m_env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(timeoutMs)) {
            tool.kill();
            tool.waitForFinished();
            return QString();
        }
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // The first visible window whose title holds `name`, once it shows
    // (empty when none shows in 30 seconds). xdotool waits for it itself,
    // but this one ends at a BadWindow when a window it looks at goes away
    // meanwhile (a starting program makes and drops windows; xdotool's
    // issue 334): it looks again.
    QString windowNamed(const QString& name)
    {
        const QDeadlineTimer deadline(30000);
        QString found;
        while (found.isEmpty() && !deadline.hasExpired()) {
            found = xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                             QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name},
                            int(std::max<qint64>(deadline.remainingTime(), 1)))
                        .section(QLatin1Char('\n'), 0, 0);
        }
        return found;
    }

    // A picture of the whole display, for a failure to show what was there.
    QString screenshot(const QString& name)
    {
        // Beside the build, where it outlives the test's own folder.
        QDir().mkpath(QStringLiteral(GREETING_BUILD_DIR "/test-home"));
        const QString file =
            QStringLiteral(GREETING_BUILD_DIR "/test-home/crash-recovery-") + name + QStringLiteral(".png");
        QProcess shot;
        shot.setProcessEnvironment(m_env);
        shot.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
        shot.waitForFinished(20000);
        const QString windows =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("."), QStringLiteral("getwindowname"), QStringLiteral("%@")});
        return QStringLiteral(" (the display: ") + file + QStringLiteral("; its windows: ") +
               QString(windows).replace(QLatin1Char('\n'), QStringLiteral(" | ")) + QLatin1Char(')');
    }

    // Clicks the middle of the main window `frame` (the design view, beside
    // the page) and deletes everything on the front: Ctrl+A, Delete. One
    // xdotool run: the X server hands the program the click before the keys
    // and the program takes them in that order, so the click has given the
    // view the keyboard by the time the keys come.
    void deleteTheFront(const QString& frame)
    {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), frame});
        const QString geometry =
            xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), frame});
        const auto value = [&geometry](const char* key) {
            return QRegularExpression(QStringLiteral("%1=(\\d+)").arg(QLatin1String(key)))
                .match(geometry)
                .captured(1)
                .toInt();
        };
        const int x = value("X") + value("WIDTH") / 2, y = value("Y") + value("HEIGHT") / 2;
        xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                 QStringLiteral("1"), QStringLiteral("key"), QStringLiteral("ctrl+a"),
                 QStringLiteral("Delete")});
    }

    // The program left one copy, with the edit (only the inside's rectangle).
    bool leftTheEdit() const
    {
        const QStringList found = copies();
        return found.size() == 1 && elementsIn(found.first()) == 1;
    }

    // Opens the card, deletes its front and ends the program by `end` a
    // second later, until the program leaves a copy with the edit: an edit
    // made before the window took the keys is made again, in a program
    // started again (and, by `restart`, on a display started again).
    void editAndEnd(const std::function<void()>& end, const std::function<void()>& restart, const char* how)
    {
        for (int attempt = 0; attempt < 6 && !leftTheEdit(); ++attempt) {
            if (attempt > 0)
                restart();
            startProgram({m_card});
            const QString frame = windowNamed(QStringLiteral("birthday.mrtc"));
            ASSERT_FALSE(frame.isEmpty())
                << "the main window did not show" << screenshot(QStringLiteral("frame")).toStdString();
            deleteTheFront(frame);
            // Time for the keys to arrive; whether they did, the copy tells.
            static_cast<void>(QTest::qWaitFor([] { return false; }, 1000));
            end();
            ASSERT_TRUE(m_program.waitForFinished(30000)) << how;
        }
        ASSERT_TRUE(leftTheEdit()) << how << ": " << copies().join(QLatin1Char(' ')).toStdString();
    }

    // The next start offers the card; Recover (Alt+R) opens it, changed, and
    // Save writes it to the card's own file.
    void recoverAndSave()
    {
        startProgram({});
        const QString offer = windowNamed(QStringLiteral("Recover Cards"));
        ASSERT_FALSE(offer.isEmpty())
            << "no recovery offer" << screenshot(QStringLiteral("offer")).toStdString();
        // A window only just shown may not take keys yet: press until this run
        // holds the card, which it copies into its own folder at once, the old
        // run's copy going once the new one is on disk.
        const QString left = copies().constFirst();
        const auto recovered = [&] {
            const QStringList found = copies();
            return found.size() == 1 && found.constFirst() != left && elementsIn(found.constFirst()) == 1;
        };
        const auto offerShown = [&] {
            return !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), QStringLiteral("Recover Cards")})
                        .isEmpty();
        };
        for (int attempt = 0; attempt < 10 && !recovered(); ++attempt) {
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), offer});
            xdotool({QStringLiteral("key"), QStringLiteral("alt+r")});
            if (QTest::qWaitFor(recovered, 2000))
                break;
        }
        ASSERT_TRUE(recovered()) << copies().join(QLatin1Char(' ')).toStdString()
                                 << screenshot(QStringLiteral("offer-answered")).toStdString();
        ASSERT_FALSE(offerShown());
        // The main window names the recovered card once it is open.
        const QString frameAgain = windowNamed(QStringLiteral("birthday.mrtc"));
        ASSERT_FALSE(frameAgain.isEmpty())
            << "the card was not recovered" << screenshot(QStringLiteral("recovered")).toStdString();
        const auto saved = [&] { return elementsIn(m_card) == 1; };
        for (int attempt = 0; attempt < 6 && !saved(); ++attempt) {
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), frameAgain});
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
            if (QTest::qWaitFor(saved, 5000))
                break;
        }
        EXPECT_TRUE(saved()) << screenshot(QStringLiteral("saved")).toStdString();
    }

    // The recovery copies on disk.
    QStringList copies() const
    {
        QStringList found;
        QDirIterator it(m_home + QStringLiteral("/data/Quenlow/Mirthel/autosave"), {QStringLiteral("*.mrtc")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    QString m_home;
    QString m_card;
    QString m_settings;
    VirtualDisplay m_display;
    QProcessEnvironment m_env;
    QProcess m_program;
};

} // namespace

TEST_F(CrashRecovery, AKilledProgramsEditIsOfferedAtTheNextStartAndSavesToTheCard)
{
    const QByteArray original = TestSupport::ReadFile(m_card);

    // The user opens the card and deletes everything on the front. The main
    // window names the card once it is open.
    startProgram({m_card});
    const QString frame = windowNamed(QStringLiteral("birthday.mrtc"));
    ASSERT_FALSE(frame.isEmpty()) << "the main window did not show"
                                  << screenshot(QStringLiteral("frame")).toStdString();
    // A window only just shown may not take the mouse and keys yet, and a
    // busy machine is slow: the edit is made again (deleting what is gone
    // changes nothing) until its copy is on disk.
    for (int attempt = 0; attempt < 6 && !leftTheEdit(); ++attempt) {
        deleteTheFront(frame);
        // Whether it came in time is told below, with a picture of the screen.
        static_cast<void>(QTest::qWaitFor([this] { return leftTheEdit(); }, 5000));
    }
    // The copy with the edit in it: only the inside's rectangle is left.
    ASSERT_TRUE(leftTheEdit()) << copies().join(QLatin1Char(' ')).toStdString()
                               << screenshot(QStringLiteral("edited")).toStdString();
    m_program.kill(); // SIGKILL: nothing is cleaned up
    ASSERT_TRUE(m_program.waitForFinished(10000));
    EXPECT_EQ(m_program.exitStatus(), QProcess::CrashExit);
    // The card's own file is as the user last saved it.
    EXPECT_EQ(TestSupport::ReadFile(m_card), original);
    ASSERT_EQ(copies().size(), 1);

    recoverAndSave();
}

// With the Options of a first run (a copy every two minutes while the edits
// go on), an edit twelve seconds old when the program is killed is copied:
// the copy comes once the user pauses.
TEST_F(CrashRecovery, AnEditTwelveSecondsBeforeTheKillIsOfferedAtTheNextStart)
{
    const QByteArray original = TestSupport::ReadFile(m_card);
    firstRunSettings();
    editAndEnd(
        [this] {
            static_cast<void>(QTest::qWaitFor([] { return false; }, 11000));
            m_program.kill();
        },
        [] {}, "SIGKILL");
    EXPECT_EQ(m_program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(TestSupport::ReadFile(m_card), original);
    recoverAndSave();
}

TEST_F(CrashRecovery, AskedToEndItKeepsTheEditForTheNextStart)
{
    const QByteArray original = TestSupport::ReadFile(m_card);
    copiesOnlyByTheHour();
    editAndEnd([this] { m_program.terminate(); }, [] {}, "SIGTERM");
    // It ended of itself, and cleanly.
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
    EXPECT_EQ(TestSupport::ReadFile(m_card), original);
    recoverAndSave();
}

// Qt ends a program whose X server went away from within (exit(1)); the
// edit is written on the way out.
TEST_F(CrashRecovery, ADisplayThatGoesAwayLeavesTheEditForTheNextStart)
{
    const QByteArray original = TestSupport::ReadFile(m_card);
    copiesOnlyByTheHour();
    editAndEnd([this] { m_display.Stop(); }, [this] { startDisplay(); }, "the display went away");
    EXPECT_EQ(TestSupport::ReadFile(m_card), original);
    startDisplay();
    recoverAndSave();
}
