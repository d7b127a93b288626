// Recovery copies of changed cards, and what the next start makes of the
// copies a run left: the program as the user meets it, on a clock the test
// moves by hand, so that "two minutes later" takes no time and "not yet" is
// checked just short of the time rather than after a guess at it.
#include "AppFixture.h"

#include "app/AutosaveRecord.h"
#include "app/Autosaver.h"
#include "app/CrashRecovery.h"
#include "dialogs/RecoveryDialog.h"
#include "document/CardFile.h"
#include "elements/CRectangle.h"
#include "platform/FileError.h"
#include "platform/Settings.h"
#include "tests/common/ManualClock.h"
#include "tests/common/SampleCards.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>

using namespace std::chrono_literals;

namespace {

// The settings of a first run: a copy a few seconds after the user pauses,
// and every two minutes at least while the changes go on.
class Autosave : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_folder = TestSupport::FreshFolder(
            QStringLiteral("autosave-cards-") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    // A card file with two elements.
    QString writeCard(const QString& name)
    {
        return AppCards::WriteTwoShapeCard(QDir(m_folder).filePath(name));
    }

    CQuindleDoc* open(const QString& path)
    {
        CommandLine line;
        line.action = CommandLine::Action::OpenCard;
        line.card = path;
        Start(line);
        return Documents().Documents().isEmpty() ? nullptr : Documents().Documents().constFirst();
    }

    // Lets `time` pass on the program's clock, then waits for every write
    // that fell due on the way and for its news to be back on this thread:
    // the copies written, in order.
    QStringList pass(std::chrono::milliseconds time)
    {
        QSignalSpy written(&m_app->Autosaves(), &Autosaver::copyWritten);
        m_clock.Advance(time);
        m_app->Autosaves().WaitForWrites();
        Settle();
        QStringList copies;
        for (const QList<QVariant>& signal : std::as_const(written))
            copies << signal.at(0).toString();
        return copies;
    }

    // Installed before the program starts: its autosaver sets its alarm on it.
    ManualClock m_clock;
    QString m_folder;
};

// A run that ended without cleaning up, as a crash leaves it.
struct LeftRun
{
    QString folder;
    QString copy;
};

LeftRun leaveRun(const QString& root, const QString& run, const QByteArray& card,
                 const AutosaveRecord& record)
{
    LeftRun left;
    left.folder = root + QLatin1Char('/') + run;
    QDir().mkpath(left.folder);
    left.copy = left.folder + QStringLiteral("/card-1.mrtc");
    EXPECT_TRUE(TestSupport::WriteFile(left.copy, card));
    EXPECT_TRUE(TestSupport::WriteFile(Autosaver::RecordOf(left.copy), record.ToJson()));
    return left;
}

} // namespace

TEST_F(Autosave, AnEditIsCopiedAsideOnceTheUserPausesAndTheCopyGoesWithSaveCloseAndACleanEnd)
{
    const QString path = writeCard(QStringLiteral("birthday.mrtc"));
    const QByteArray original = TestSupport::ReadFile(path);
    CQuindleDoc* doc = open(path);
    ASSERT_NE(doc, nullptr);
    const QString runFolder = m_app->Autosaves().RunFolder();
    ASSERT_FALSE(runFolder.isEmpty());
    const QString copy = m_app->Autosaves().CopyOf(doc);
    // An unchanged card has no copy, however long it stays open.
    EXPECT_EQ(m_clock.AlarmsSet(), 0);
    EXPECT_EQ(pass(1h), QStringList());
    EXPECT_FALSE(QFile::exists(copy));

    // A crash a few seconds after the edit finds it copied (ten seconds at
    // the most), not two minutes later.
    EXPECT_LE(Autosaver::kQuietTime, 10s);
    AppCards::Edit(*doc);
    EXPECT_EQ(pass(Autosaver::kQuietTime - 1ms), QStringList());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(Autosaver::RecordOf(copy)));
    ASSERT_EQ(pass(1ms), QStringList{copy});
    EXPECT_EQ(AppCards::ElementsIn(copy), 3);
    const auto record = AutosaveRecord::FromJson(TestSupport::ReadFile(Autosaver::RecordOf(copy)));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->title, QStringLiteral("birthday.mrtc"));
    EXPECT_EQ(QFileInfo(record->originalPath), QFileInfo(path));
    EXPECT_EQ(record->savedAt, ManualClock::DefaultStart().addSecs(60 * 60 + Autosaver::kQuietTime.count()));
    // The copy lives with the user's data, never beside the card, whose own
    // file it does not touch.
    EXPECT_TRUE(copy.startsWith(Autosaver::DefaultRoot()));
    EXPECT_EQ(TestSupport::ReadFile(path), original);
    // Nothing more to copy until the next change.
    EXPECT_EQ(m_clock.AlarmsSet(), 0);

    // Save: the card's file holds the card, the copy goes.
    ASSERT_TRUE(Documents().Save(*doc));
    m_app->Autosaves().WaitForWrites();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(Autosaver::RecordOf(copy)));

    // Closed without saving: the copy goes too.
    AppCards::Edit(*doc);
    ASSERT_EQ(pass(2min), QStringList{copy});
    Documents().CloseDocument(doc);
    m_app->Autosaves().WaitForWrites();
    EXPECT_FALSE(QFile::exists(copy));

    // A clean end leaves nothing to recover.
    const QString root = m_app->Autosaves().Root();
    const QString lock = Autosaver::LockFileOf(root, m_app->Autosaves().RunName());
    EXPECT_TRUE(QFile::exists(lock));
    m_app.reset();
    EXPECT_FALSE(QFile::exists(runFolder));
    EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(Autosave, EditsWithoutAPauseAreCopiedAtTheIntervalTheOptionsSet)
{
    CQuindleDoc* doc = open(writeCard(QStringLiteral("card.mrtc")));
    ASSERT_NE(doc, nullptr);
    const QString copy = m_app->Autosaves().CopyOf(doc);
    int elements = 2;
    // A user who never pauses long enough: each change puts the copy of the
    // pause off, the interval's copy comes all the same, counted from the
    // first change since the last copy; the next pause copies the rest.
    const auto editWithoutPause = [&](std::chrono::milliseconds interval) {
        const std::chrono::milliseconds step = Autosaver::kQuietTime - 1s;
        std::chrono::milliseconds elapsed{0};
        for (;;) {
            AppCards::Edit(*doc);
            ++elements;
            if (elapsed + step >= interval)
                break;
            EXPECT_EQ(pass(step), QStringList());
            elapsed += step;
        }
        EXPECT_EQ(pass(interval - elapsed - 1ms), QStringList());
        ASSERT_EQ(pass(1ms), QStringList{copy});
        EXPECT_EQ(AppCards::ElementsIn(copy), elements);
        AppCards::Edit(*doc);
        ++elements;
        EXPECT_EQ(pass(Autosaver::kQuietTime - 1ms), QStringList());
        ASSERT_EQ(pass(1ms), QStringList{copy});
        EXPECT_EQ(AppCards::ElementsIn(copy), elements);
    };
    // The first run's two minutes, then five minutes on the Options page.
    editWithoutPause(2min);
    Settings::SetAutosaveSeconds(5 * 60);
    EXPECT_EQ(pass(1h), QStringList());
    AppCards::Edit(*doc);
    ++elements;
    EXPECT_EQ(m_clock.NextAlarmIn(), std::optional(std::chrono::milliseconds(Autosaver::kQuietTime)));
    ASSERT_EQ(pass(Autosaver::kQuietTime), QStringList{copy});
    editWithoutPause(5min);
    // Nothing is left to copy.
    EXPECT_EQ(m_clock.AlarmsSet(), 0);
}

TEST_F(Autosave, NoCopiesWhenTheOptionsSayNever)
{
    Settings::SetAutosaveSeconds(0);
    CQuindleDoc* doc = open(writeCard(QStringLiteral("card.mrtc")));
    ASSERT_NE(doc, nullptr);
    AppCards::Edit(*doc);
    EXPECT_EQ(m_clock.AlarmsSet(), 0);
    EXPECT_EQ(pass(24h), QStringList());
    EXPECT_FALSE(QFile::exists(m_app->Autosaves().CopyOf(doc)));
    EXPECT_TRUE(QDir(m_app->Autosaves().RunFolder()).isEmpty());
}

TEST_F(Autosave, TheNextStartRecoversALeftCardThatSavesToItsOwnFile)
{
    CQuindleDoc left;
    SampleCards::FillEveryKind(left);
    const QString original = QDir(m_folder).filePath(QStringLiteral("party.mrtc"));
    AutosaveRecord record;
    record.title = QStringLiteral("party.mrtc");
    record.originalPath = original;
    record.savedAt = QDateTime::currentDateTimeUtc();
    const QString root = Autosaver::DefaultRoot();
    const LeftRun dead = leaveRun(root, QStringLiteral("crashed-run"), SampleCards::CardBytes(left), record);
    // A run that still lives keeps its copies to itself.
    AutosaveRecord theirs = record;
    theirs.title = QStringLiteral("theirs.mrtc");
    const LeftRun live = leaveRun(root, QStringLiteral("live-run"), SampleCards::CardBytes(left), theirs);
    QLockFile liveLock(Autosaver::LockFileOf(root, QStringLiteral("live-run")));
    ASSERT_TRUE(liveLock.tryLock(0));

    QStringList listed;
    AppCards::AnswerRecoveryDialog("recover", &listed);
    Start();
    EXPECT_EQ(listed, QStringList{QStringLiteral("party.mrtc|") + QDir::toNativeSeparators(original) +
                                  QStringLiteral("|time")});

    // The recovered card, and no new card beside it.
    ASSERT_EQ(Documents().Documents().size(), 1);
    CQuindleDoc* doc = Documents().Documents().constFirst();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(QFileInfo(doc->PathName()), QFileInfo(original));
    EXPECT_EQ(doc->Elements().size(), left.Elements().size());
    // This run holds it now; the old run is gone, the live one untouched.
    EXPECT_TRUE(QFile::exists(m_app->Autosaves().CopyOf(doc)));
    EXPECT_FALSE(QFile::exists(dead.folder));
    EXPECT_TRUE(QFile::exists(live.copy));

    ASSERT_TRUE(Documents().Save(*doc));
    EXPECT_EQ(TestSupport::ReadFile(original), SampleCards::CardBytes(*doc));
    EXPECT_EQ(AppCards::ElementsIn(original), int(left.Elements().size()));
}

TEST_F(Autosave, DiscardDeletesTheTickedCopiesAndLaterKeepsThemForTheNextStart)
{
    CQuindleDoc left;
    left.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
    const QString root = Autosaver::DefaultRoot();
    AutosaveRecord unsaved;
    unsaved.title = QStringLiteral("Mirthdoc3");
    unsaved.savedAt = QDateTime::currentDateTimeUtc();
    AutosaveRecord older = unsaved;
    older.title = QStringLiteral("Mirthdoc1");
    older.savedAt = unsaved.savedAt.addSecs(-600);
    const LeftRun first = leaveRun(root, QStringLiteral("run-a"), SampleCards::CardBytes(left), unsaved);
    const LeftRun second = leaveRun(root, QStringLiteral("run-b"), SampleCards::CardBytes(left), older);

    // Later: both stay, and both are offered again, newest first.
    QStringList listed;
    AppCards::AnswerRecoveryDialog("later", &listed);
    Start();
    const QStringList both = {
        QStringLiteral("Mirthdoc3|") + RecoveryDialog::kNeverSaved + QStringLiteral("|time"),
        QStringLiteral("Mirthdoc1|") + RecoveryDialog::kNeverSaved + QStringLiteral("|time")};
    EXPECT_EQ(listed, both);
    EXPECT_TRUE(QFile::exists(first.copy));
    EXPECT_TRUE(QFile::exists(second.copy));
    // Nothing recovered: the usual new card.
    EXPECT_EQ(Documents().Documents().size(), 1);
    m_app.reset();
    Settle();

    // Discard, asked and confirmed, of the first row only.
    listed.clear();
    m_prompt->answerNext(Prompt::Answer::Yes);
    AppCards::AnswerRecoveryDialog("discard", &listed, {1});
    Start();
    EXPECT_EQ(listed, both);
    EXPECT_EQ(m_prompt->texts(), QStringList{RecoveryDialog::kDiscardQuestion});
    EXPECT_FALSE(QFile::exists(first.copy));
    EXPECT_FALSE(QFile::exists(first.folder));
    EXPECT_TRUE(QFile::exists(second.copy));
}

TEST_F(Autosave, ACopyThatCouldNotBeWrittenIsTriedAgainWithoutAnotherEdit)
{
    CQuindleDoc* doc = open(writeCard(QStringLiteral("card.mrtc")));
    ASSERT_NE(doc, nullptr);
    // Something in the copy's place that no file can replace.
    const QString copy = m_app->Autosaves().CopyOf(doc);
    ASSERT_TRUE(QDir().mkpath(copy));
    AppCards::Edit(*doc);
    EXPECT_EQ(pass(Autosaver::kQuietTime), QStringList());
    EXPECT_FALSE(QFileInfo(copy).isFile());
    // Tried again an interval of the Options after the failure, not at
    // every pause.
    EXPECT_EQ(m_clock.NextAlarmIn(), std::optional(std::chrono::milliseconds(2min)));

    ASSERT_TRUE(QDir(copy).removeRecursively());
    EXPECT_EQ(pass(2min - 1ms), QStringList());
    EXPECT_FALSE(QFile::exists(copy));
    ASSERT_EQ(pass(1ms), QStringList{copy});
    EXPECT_EQ(AppCards::ElementsIn(copy), 3);
}

// A full disk, or a home that cannot hold the folder: the user hears it once
// (a box and the status bar), not at every later try while it lasts, and
// again when it starts anew after a copy could be written.
TEST_F(Autosave, CopiesThatCannotBeWrittenAreToldOnceUntilOneIsWrittenAgain)
{
    CQuindleDoc* doc = open(writeCard(QStringLiteral("card.mrtc")));
    ASSERT_NE(doc, nullptr);
    const QString copy = m_app->Autosaves().CopyOf(doc);
    const QString told = Autosaver::CannotWriteText(FileError::SystemReason(EFBIG));
    EXPECT_EQ(told,
              QStringLiteral("Recovery copies cannot be written: File too large. Save your card to keep "
                             "your changes."));
    {
        TestSupport::FileSizeLimit full(64);
        AppCards::Edit(*doc);
        EXPECT_EQ(pass(2min), QStringList());
        EXPECT_EQ(m_prompt->texts(), QStringList{told});
        EXPECT_EQ(m_prompt->shown().constFirst().icon, Prompt::Icon::Warning);
        EXPECT_EQ(Frame().PaneText(CMainFrame::MessagePane), told);
        // Tried again and again, with and without new changes: nothing more.
        EXPECT_EQ(pass(2min), QStringList());
        AppCards::Edit(*doc);
        EXPECT_EQ(pass(2min), QStringList());
        EXPECT_EQ(m_prompt->texts().size(), 1);
    }
    EXPECT_EQ(pass(2min), QStringList{copy});
    EXPECT_EQ(AppCards::ElementsIn(copy), 4);
    EXPECT_EQ(m_prompt->texts().size(), 1);
    {
        TestSupport::FileSizeLimit full(64);
        AppCards::Edit(*doc);
        EXPECT_EQ(pass(2min), QStringList());
        EXPECT_EQ(m_prompt->texts(), (QStringList{told, told}));
    }
}

TEST_F(Autosave, ARunWithoutItsFolderSaysWhyAndMakesItOnceItCan)
{
    const QString blocker = m_folder + QStringLiteral("/blocker");
    ASSERT_TRUE(TestSupport::WriteFile(blocker, "in the way"));
    Autosaver::UseRootForTesting(blocker + QStringLiteral("/autosave"));
    CQuindleDoc* doc = open(writeCard(QStringLiteral("card.mrtc")));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(m_app->Autosaves().RunFolder().isEmpty());
    AppCards::Edit(*doc);
    EXPECT_EQ(pass(2min), QStringList());
    EXPECT_EQ(m_prompt->texts(), QStringList{Autosaver::CannotWriteText(FileError::SystemReason(ENOTDIR))});
    EXPECT_EQ(pass(2min), QStringList());
    EXPECT_EQ(m_prompt->texts().size(), 1);

    ASSERT_TRUE(QFile::remove(blocker));
    const QStringList written = pass(2min);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written.constFirst(), m_app->Autosaves().CopyOf(doc));
    EXPECT_EQ(AppCards::ElementsIn(written.constFirst()), 3);
}

// The old copy of a recovered card went as soon as this run had tried to
// copy the card, so on a full disk the card was left without any copy.
TEST_F(Autosave, ARecoveredCardKeepsItsOldCopyUntilThisRunHoldsOneOfItsOwn)
{
    Start();
    CQuindleDoc left;
    SampleCards::FillEveryKind(left);
    AutosaveRecord record;
    record.title = QStringLiteral("party.mrtc");
    record.savedAt = QDateTime::currentDateTimeUtc();
    const LeftRun dead = leaveRun(Autosaver::DefaultRoot(), QStringLiteral("crashed-run"),
                                  SampleCards::CardBytes(left), record);
    {
        // Room for the locks and the records, not for the card's pictures.
        TestSupport::FileSizeLimit full(512);
        const auto recover = [](const QList<CrashRecovery::Card>&, QWidget*) {
            return CrashRecovery::Decision{CrashRecovery::Choice::Recover, {0}};
        };
        ASSERT_EQ(CrashRecovery::Offer(Documents(), m_app->Autosaves(), nullptr, recover), 1);
        Settle();
    }
    CQuindleDoc* doc = Documents().Documents().constLast();
    EXPECT_EQ(doc->Elements().size(), left.Elements().size());
    EXPECT_EQ(m_prompt->texts(), QStringList{Autosaver::CannotWriteText(FileError::SystemReason(EFBIG))});
    EXPECT_TRUE(QFile::exists(dead.copy));

    // Once this run's copy is on disk, the old one goes.
    const QStringList written = pass(2min);
    ASSERT_EQ(written, QStringList{m_app->Autosaves().CopyOf(doc)});
    m_app->Autosaves().WaitForWrites();
    EXPECT_FALSE(QFile::exists(dead.copy));
    EXPECT_EQ(AppCards::ElementsIn(written.constFirst()), int(left.Elements().size()));
}

TEST(RecoveryOffer, EnterRecoversAsTheDefaultButtonSays)
{
    // Filling the list must leave the keyboard on Recover: a button that is
    // disabled for a moment hands its focus on, and Enter would then press
    // whatever took it.
    RecoveryDialog dialog;
    dialog.AddCard(QStringLiteral("birthday.mrtc"), QStringLiteral("/cards/birthday.mrtc"),
                   QDateTime::currentDateTime());
    dialog.AddCard(QStringLiteral("Mirthdoc1"), QString(), QDateTime::currentDateTime());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* focus = dialog.focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QStringLiteral("recover"));
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Result(), RecoveryDialog::Outcome::Recover);
    EXPECT_EQ(dialog.CheckedRows(), (QList<int>{0, 1}));
}
