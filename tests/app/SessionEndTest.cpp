// Asked to end by the system (a logout or a shutdown sends SIGTERM, a closed
// terminal SIGHUP), the program used to end at once and lose every change
// since the last recovery copy. It writes the copies of its changed cards
// now, asks nothing, and leaves them to the next start's offer.
#include "AppFixture.h"

#include "app/AutosaveRecord.h"
#include "app/Autosaver.h"
#include "dialogs/RecoveryDialog.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "platform/Settings.h"
#include "tests/common/ManualClock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>

namespace {

class SessionEnd : public AppFixture
{
protected:
    CQuindleDoc* openCard(const QString& name)
    {
        const QString folder = TestSupport::FreshFolder(QStringLiteral("session-end-cards"));
        const QString path = AppCards::WriteTwoShapeCard(QDir(folder).filePath(name));
        CommandLine line;
        line.action = CommandLine::Action::OpenCard;
        line.card = path;
        Start(line);
        return Documents().Documents().isEmpty() ? nullptr : Documents().Documents().constFirst();
    }

    // Sends the signal to this program and waits until it has ended its
    // session; false when it did not.
    bool endWith(int signal)
    {
        QSignalSpy ending(m_app.get(), &CQuindleApp::sessionEnding);
        if (::raise(signal) != 0)
            return false;
        return QTest::qWaitFor([&] { return ending.count() == 1; }, 10000) && m_app->IsEnding();
    }

    // No copy comes by the clock while the test runs.
    ManualClock m_clock;
};

} // namespace

TEST_F(SessionEnd, TermAndHangUpWriteTheChangedCardsForTheNextStartWithoutAsking)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        CQuindleDoc* doc = openCard(QStringLiteral("card.mrtc"));
        ASSERT_NE(doc, nullptr);
        const QString copy = m_app->Autosaves().CopyOf(doc);
        const QString lock = Autosaver::LockFileOf(m_app->Autosaves().Root(), m_app->Autosaves().RunName());
        AppCards::Edit(*doc);
        ASSERT_FALSE(QFile::exists(copy));

        ASSERT_TRUE(endWith(signal)) << signal;
        EXPECT_EQ(AppCards::ElementsIn(copy), 3) << signal;
        EXPECT_TRUE(m_prompt->texts().isEmpty()) << signal;
        // The end of main: the copy stays, the lock goes.
        m_app.reset();
        Settle();
        EXPECT_EQ(AppCards::ElementsIn(copy), 3) << signal;
        EXPECT_FALSE(QFile::exists(lock)) << signal;

        QStringList listed;
        AppCards::AnswerRecoveryDialog("recover", &listed);
        Start();
        ASSERT_EQ(listed.size(), 1) << signal;
        EXPECT_TRUE(listed.first().startsWith(QStringLiteral("card.mrtc|"))) << signal;
        ASSERT_EQ(Documents().Documents().size(), 1);
        EXPECT_EQ(Documents().Documents().constFirst()->Elements().size(), 3) << signal;
        TearDown();
        SetUp();
    }
}

TEST_F(SessionEnd, ACardCopiedAlreadyIsNotWrittenAgainAndNeverMeansNoCopies)
{
    CQuindleDoc* doc = openCard(QStringLiteral("card.mrtc"));
    ASSERT_NE(doc, nullptr);
    const QString copy = m_app->Autosaves().CopyOf(doc);
    AppCards::Edit(*doc);
    m_clock.Advance(std::chrono::minutes(2));
    m_app->Autosaves().WaitForWrites();
    ASSERT_EQ(AppCards::ElementsIn(copy), 3);
    const auto savedAt = [&copy] {
        const auto record = AutosaveRecord::FromJson(TestSupport::ReadFile(Autosaver::RecordOf(copy)));
        return record ? record->savedAt : QDateTime();
    };
    const QDateTime written = savedAt();
    m_clock.Advance(std::chrono::hours(1));
    ASSERT_TRUE(endWith(SIGTERM));
    EXPECT_EQ(savedAt(), written);
    EXPECT_EQ(AppCards::ElementsIn(copy), 3);
    m_app.reset();
    TearDown();
    SetUp();

    Settings::SetAutosaveSeconds(0);
    doc = openCard(QStringLiteral("card.mrtc"));
    ASSERT_NE(doc, nullptr);
    AppCards::Edit(*doc);
    ASSERT_TRUE(endWith(SIGTERM));
    EXPECT_TRUE(QDir(m_app->Autosaves().RunFolder()).isEmpty());
}
