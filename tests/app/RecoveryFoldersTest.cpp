// What the next start makes of the autosave folder when it holds more than
// the runs the program left: a link in a run's place (which once had the
// start empty the folder it led to, and Discard delete a card in it), links
// in a run, and records that are no files.
#include "AppFixture.h"

#include "ReadWatch.h"
#include "app/AutosaveRecord.h"
#include "app/Autosaver.h"
#include "app/CrashRecovery.h"
#include "dialogs/RecoveryDialog.h"
#include "elements/CRectangle.h"
#include "tests/common/SampleCards.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

QByteArray aCard()
{
    CQuindleDoc card;
    card.AddElement(std::make_shared<CRectangle>(QPoint(60, 60), QPoint(160, 120)));
    return SampleCards::CardBytes(card);
}

AutosaveRecord recordFor(const QString& title)
{
    AutosaveRecord record;
    record.title = title;
    record.savedAt = QDateTime::currentDateTimeUtc();
    return record;
}

// A copy and its record in `folder`, as a run leaves them.
QString leaveCopy(const QString& folder, int number, const QString& title)
{
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/card-%1.mrtc").arg(number);
    EXPECT_TRUE(TestSupport::WriteFile(copy, aCard()));
    EXPECT_TRUE(TestSupport::WriteFile(Autosaver::RecordOf(copy), recordFor(title).ToJson()));
    return copy;
}

QStringList titles(const CrashRecovery& recovery)
{
    QStringList found;
    for (const CrashRecovery::Card& card : recovery.Cards())
        found << card.record.title;
    return found;
}

class RecoveryFolders : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_root = Autosaver::DefaultRoot();
        m_elsewhere = TestSupport::FreshFolder(QStringLiteral("recovery-elsewhere"));
    }

    QString m_root;
    QString m_elsewhere; // a folder of the user's, outside the autosave folder
};

} // namespace

TEST_F(RecoveryFolders, ALinkInTheAutosaveFolderIsNoRunAndWhatItLeadsToIsLeftAlone)
{
    // The user's folder looks like a run: a card-1.mrtc with its record, and
    // a file of their own.
    const QString theirs = leaveCopy(m_elsewhere, 1, QStringLiteral("mine.mrtc"));
    const QString note = m_elsewhere + QStringLiteral("/note.txt");
    ASSERT_TRUE(TestSupport::WriteFile(note, "keep"));
    ASSERT_TRUE(QDir().mkpath(m_root));
    const QString link = m_root + QStringLiteral("/oldrun");
    ASSERT_TRUE(QFile::link(m_elsewhere, link));

    // A real run beside it, whose one copy is a link to the user's card.
    const QString run = m_root + QStringLiteral("/run");
    const QString copy = leaveCopy(run, 2, QStringLiteral("left.mrtc"));
    ASSERT_TRUE(QFile::link(theirs, run + QStringLiteral("/card-3.mrtc")));

    {
        CrashRecovery recovery(m_root, QStringLiteral("own"));
        EXPECT_EQ(titles(recovery), QStringList{QStringLiteral("left.mrtc")});
        recovery.Discard(0);
    }
    // The run had no copy left and went, its link as a link.
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(run));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TestSupport::ReadFile(theirs), aCard());
    EXPECT_TRUE(QFileInfo::exists(Autosaver::RecordOf(theirs)));
    EXPECT_EQ(TestSupport::ReadFile(note), QByteArray("keep"));

    // The program's start offers nothing, and takes nothing away.
    bool offered = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&offered] {
        if (auto* dialog = qobject_cast<RecoveryDialog*>(QApplication::activeModalWidget())) {
            offered = true;
            dialog->reject();
        }
    });
    guard.start(50);
    Start();
    m_app.reset();
    guard.stop();
    EXPECT_FALSE(offered);
    EXPECT_EQ(TestSupport::ReadFile(theirs), aCard());
    EXPECT_EQ(TestSupport::ReadFile(note), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A record that is a pipe hung the start for ever; one linked to /dev/zero
// read until memory ran out, at every start. The copy is still the user's
// work: it is offered as a card without its record.
TEST_F(RecoveryFolders, ARecordThatIsNoFileIsNotReadAndItsCopyIsStillOffered)
{
    const QString piped = leaveCopy(m_root + QStringLiteral("/piped"), 1, QString());
    const QString endless = leaveCopy(m_root + QStringLiteral("/endless"), 1, QString());
    for (const QString& copy : {piped, endless})
        ASSERT_TRUE(QFile::remove(Autosaver::RecordOf(copy)));
    const QString pipe = Autosaver::RecordOf(piped);
    ASSERT_TRUE(NotAFile::MakePipe(pipe));
    ASSERT_TRUE(NotAFile::MakeEndlessLink(Autosaver::RecordOf(endless)));

    QStringList listed;
    AppCards::AnswerRecoveryDialog("later", &listed);
    const ReadWatch watch({pipe});
    Start();
    EXPECT_FALSE(watch.Expired());
    const QString untitled = QStringLiteral("Untitled card|") + RecoveryDialog::kNeverSaved + QStringLiteral("|time");
    EXPECT_EQ(listed, (QStringList{untitled, untitled}));
    m_app.reset();
    EXPECT_TRUE(QFileInfo::exists(piped));
    EXPECT_TRUE(QFileInfo::exists(endless));
}
