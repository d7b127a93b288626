// Only regular files are opened as cards or read whole, and only within what
// the caller takes; folders are made with the system's reasons; the program's
// own folders are told from links; temporary folders never land in the
// current folder.
#include "ReadWatch.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "export/PdfPageFiles.h"
#include "platform/LocalFiles.h"
#include "platform/RecordingPrompt.h"
#include "platform/SavePath.h"
#include "platform/UserOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Each row is read through CardFile::Read into an empty document and must give both the expected
// reason and the expected text. The two readable rows expect Reason::None with no text, so a link
// to a regular file counts as the file it leads to.
TEST(LocalFiles, OnlyARegularFileOpensAsACard)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("local-files-regular"));
    const QString card = dir + QStringLiteral("/card.mrtc");
    {
        CQuindleDoc doc;
        ASSERT_TRUE(CardFile::Write(card, doc).done());
    }
    const QString fifo = dir + QStringLiteral("/pipe.mrtc");
    // Mode 0600 lets the owner read and write, so a refusal of the pipe comes from its kind and
    // not from its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir + QStringLiteral("/link.mrtc");
    ASSERT_TRUE(QFile::link(card, link));

    struct Case
    {
        const char* what;
        QString path;
        FileOutcome::Reason reason;
        QString why;
    };
    // One text serves the pipe, the device and the folder. A path with nothing at it gets the
    // system's own message instead, so the two causes stay apart for the user.
    const QString notAFile = QStringLiteral("It is not a file (it is a folder, a pipe or a device).");
    const Case cases[] = {
        {"a card", card, FileOutcome::Reason::None, QString()},
        {"a link to a card", link, FileOutcome::Reason::None, QString()},
        // Reading a pipe would wait for a writer for ever.
        {"a pipe", fifo, FileOutcome::Reason::CannotOpen, notAFile},
        {"a device", QStringLiteral("/dev/zero"), FileOutcome::Reason::CannotOpen, notAFile},
        {"a folder", dir, FileOutcome::Reason::CannotOpen, notAFile},
        {"nothing", dir + QStringLiteral("/gone.mrtc"), FileOutcome::Reason::CannotOpen,
         QStringLiteral("No such file or directory")},
    };
    for (const Case& c : cases) {
        RecordingPrompt prompt;
        // A new document for each row, so that nothing read from an earlier path can carry over
        // into the next check.
        CQuindleDoc doc;
        const FileOutcome read = CardFile::Read(c.path, doc);
        EXPECT_EQ(read.reason, c.reason) << c.what;
        EXPECT_EQ(read.why, c.why) << c.what;
    }
}

namespace {

// The expected text is asked of the system rather than spelled out, so it follows the locale the
// tests run in. The QString holds its own copy, which matters because a later strerror call may
// reuse the buffer.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Every path is read with a limit of 10 bytes. The rows stand on both sides of it: 10 bytes are
// returned whole, 11 are refused entirely rather than cut to 10.
TEST(LocalFiles, AWholeFileIsReadOnlyFromARegularFileAndNeverBeyondTheLimit)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("local-files-read"));
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda that
    // returns the path cannot do.
    const auto file = [&dir](const QString& name, const QByteArray& bytes) {
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(TestSupport::WriteFile(path, bytes));
        return path;
    };
    const QString ten = file(QStringLiteral("ten"), "0123456789");
    const QString eleven = file(QStringLiteral("eleven"), "0123456789A");
    const QString empty = file(QStringLiteral("empty"), QByteArray());
    const QString link = dir + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(ten, link));
    // Claims four gibibytes and holds none on the disk.
    const QString sparse = dir + QStringLiteral("/sparse");
    {
        QFile f(sparse);
        // The cast comes before the shift because 4 << 30 is 4294967296, beyond a 32-bit int. Cut
        // to 32 bits that size would be 0, so a size kept in too narrow a type would pass this
        // file off as an empty one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(qint64(4) << 30));
    }
    const QString pipe = dir + QStringLiteral("/pipe");
    ASSERT_TRUE(NotAFile::MakePipe(pipe));
    const QString endless = dir + QStringLiteral("/endless");
    ASSERT_TRUE(NotAFile::MakeEndlessLink(endless));

    const QString notAFile = QStringLiteral("It is not a file (it is a folder, a pipe or a device).");
    const QString tooLong = QStringLiteral("It is larger than 10 bytes.");
    struct Case
    {
        const char* what;
        QString path;
        // No value means the file was refused; an empty array means it was read and held nothing.
        // The empty file's row depends on that difference.
        std::optional<QByteArray> bytes;
        QString why;
    };
    const Case cases[] = {
        {"a file of the limit", ten, QByteArray("0123456789"), QString()},
        {"a link to it", link, QByteArray("0123456789"), QString()},
        {"an empty file", empty, QByteArray(), QString()},
        {"a byte too many", eleven, std::nullopt, tooLong},
        {"a file claiming gibibytes", sparse, std::nullopt, tooLong},
        // The system says 0 bytes; what counts is what is read.
        {"a file of /proc", QStringLiteral("/proc/self/status"), std::nullopt, tooLong},
        {"a pipe", pipe, std::nullopt, notAFile},
        {"a device", QStringLiteral("/dev/zero"), std::nullopt, notAFile},
        {"a link to a device", endless, std::nullopt, notAFile},
        {"a folder", dir, std::nullopt, notAFile},
        {"nothing", dir + QStringLiteral("/gone"), std::nullopt, systemReason(ENOENT)},
    };
    for (const Case& c : cases) {
        // Made before the read and still alive after it, so that Expired can tell about the whole
        // call. A pipe without a writer or an endless device could otherwise hold the test up
        // instead of failing it.
        const ReadWatch watch({pipe}, std::chrono::seconds(20), qint64(64) << 20);
        QString why;
        const std::optional<QByteArray> read = LocalFiles::ReadRegularFile(c.path, 10, &why);
        EXPECT_FALSE(watch.Expired()) << c.what;
        EXPECT_EQ(read, c.bytes) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
}

TEST(LocalFiles, OnlyARegularFileIsAddedTo)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("local-files-append"));
    const QString words = dir + QStringLiteral("/words");
    // Each pass has its own QFile, closed when it goes out of scope, so the first line is on the
    // disk before the second pass opens the file. The first pass also shows that a missing file is
    // created, the second that what is there is kept.
    for (const char* line : {"one\n", "two\n"}) {
        QFile file;
        QString why;
        ASSERT_TRUE(LocalFiles::AppendToRegularFile(file, words, &why)) << qPrintable(why);
        file.write(line);
    }
    EXPECT_EQ(TestSupport::ReadFile(words), QByteArray("one\ntwo\n"));

    // Opening a pipe for writing waits for a reader; with one it would take
    // the words.
    const QString pipe = dir + QStringLiteral("/pipe");
    ASSERT_TRUE(NotAFile::MakePipe(pipe));
    const QString endless = dir + QStringLiteral("/endless");
    ASSERT_TRUE(NotAFile::MakeEndlessLink(endless));
    // O_NONBLOCK lets the reading end open at once although nobody writes yet. With this reader in
    // place an open for writing would succeed without waiting, so only a check of the file's kind
    // can refuse the pipe.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QString notAFile = QStringLiteral("It is not a file (it is a folder, a pipe or a device).");
    for (const QString& path : {pipe, endless, dir}) {
        QFile file;
        QString why;
        const ReadWatch watch;
        EXPECT_FALSE(LocalFiles::AppendToRegularFile(file, path, &why)) << qPrintable(path);
        EXPECT_FALSE(watch.Expired()) << qPrintable(path);
        EXPECT_EQ(why, notAFile) << qPrintable(path);
    }
    char nothing = 0;
    // A read gives 0 when no writer is left and -1 when one is there but has sent nothing. A
    // result of 1 would mean that a byte had reached the pipe.
    EXPECT_LE(::read(reader, &nothing, 1), 0);
    ::close(reader);
    ::unlink(QFile::encodeName(pipe).constData());
    // Without a reader, too.
    ASSERT_TRUE(NotAFile::MakePipe(pipe));
    QFile file;
    const ReadWatch watch({pipe});
    // The pipe is new and nobody reads it, so a plain open for writing would block here. The
    // reason is left out of this call: the caller need not ask for it.
    EXPECT_FALSE(LocalFiles::AppendToRegularFile(file, pipe));
    EXPECT_FALSE(watch.Expired());
}

TEST(LocalFiles, AFolderIsMadeWithTheFoldersAboveOrTheSystemSaysWhyNot)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("local-files-folders"));
    const QString nested = dir + QStringLiteral("/a/b/c");
    QString why;
    ASSERT_TRUE(LocalFiles::MakeFolder(nested, &why)) << qPrintable(why);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    // A folder already there is a success, so callers can ask for it each time without looking
    // first.
    EXPECT_TRUE(LocalFiles::MakeFolder(nested, &why)) << "a folder that is there already";

    // A read-only home stops root no more than anyone, a file in the way does.
    const QString file = dir + QStringLiteral("/file");
    ASSERT_TRUE(TestSupport::WriteFile(file, "x"));
    EXPECT_FALSE(LocalFiles::MakeFolder(file + QStringLiteral("/Templates"), &why));
    EXPECT_EQ(why, systemReason(ENOTDIR));
    // For a file standing at the very path, mkdir itself would report EEXIST. The expected reason
    // is ENOTDIR, the same as for a file further up the path.
    EXPECT_FALSE(LocalFiles::MakeFolder(file, &why));
    EXPECT_EQ(why, systemReason(ENOTDIR));
    EXPECT_FALSE(LocalFiles::MakeFolder(QString(), &why));
}

// A folder the program makes among the user's files is told from a link in
// its place, and clearing one never reaches through a link.
TEST(UserOnly, AnOwnFolderIsARealOneAndRemovingItLeavesWhatLinksLeadTo)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("user-only-own"));
    // Stands for the user's own files, outside the folder to be removed. Both links made below
    // lead here, one to the folder and one to the card in it.
    const QString elsewhere = TestSupport::FreshFolder(QStringLiteral("user-only-elsewhere"));
    const QString kept = elsewhere + QStringLiteral("/keep.mrtc");
    ASSERT_TRUE(TestSupport::WriteFile(kept, "the user's card"));
    const QString real = dir + QStringLiteral("/real");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(TestSupport::WriteFile(real + QStringLiteral("/card-1.mrtc"), "copy"));
    ASSERT_TRUE(QFile::link(elsewhere, real + QStringLiteral("/folder-link")));
    ASSERT_TRUE(QFile::link(kept, real + QStringLiteral("/card-2.mrtc")));
    const QString linked = dir + QStringLiteral("/linked");
    ASSERT_TRUE(QFile::link(elsewhere, linked));

    // Only what stands at the path itself counts: a link to a folder is no own folder, and a link
    // to a file is no own file, though both targets are real.
    EXPECT_TRUE(UserOnly::IsOwnFolder(real));
    EXPECT_FALSE(UserOnly::IsOwnFolder(linked));
    EXPECT_FALSE(UserOnly::IsOwnFolder(kept));
    EXPECT_FALSE(UserOnly::IsOwnFolder(dir + QStringLiteral("/gone")));
    EXPECT_TRUE(UserOnly::IsOwnFile(real + QStringLiteral("/card-1.mrtc")));
    EXPECT_FALSE(UserOnly::IsOwnFile(real + QStringLiteral("/card-2.mrtc")));
    EXPECT_FALSE(UserOnly::IsOwnFile(real));

    // Refused for a link, and the link stays as well: a refusal changes nothing at the path.
    EXPECT_FALSE(UserOnly::RemoveOwnFolder(linked));
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_TRUE(UserOnly::RemoveOwnFolder(real));
    EXPECT_FALSE(QFileInfo::exists(real));
    // The removed folder held a link to this card and one to the card's folder. Following either
    // while clearing would have deleted or emptied the card.
    EXPECT_EQ(TestSupport::ReadFile(kept), QByteArray("the user's card"));
}

TEST(LocalFiles, ATemporaryFolderThatIsNotThereFallsBackToTheSystems)
{
    const QByteArray before = qgetenv("TMPDIR");
    const QString dir = TestSupport::FreshFolder(QStringLiteral("local-files-tmp"));
    struct Case
    {
        QString tmpdir;
        QString folder;
    };
    // An existing folder is taken as it is; a missing one gives /tmp, whether its path is absolute
    // or relative.
    const Case cases[] = {
        {dir, dir},
        {dir + QStringLiteral("/not-there"), QStringLiteral("/tmp")},
        {QStringLiteral("relative-and-missing"), QStringLiteral("/tmp")},
    };
    for (const Case& c : cases) {
        qputenv("TMPDIR", c.tmpdir.toUtf8());
        EXPECT_EQ(LocalFiles::TemporaryFolder(), c.folder) << qPrintable(c.tmpdir);
        // The PDF's page pictures go there, never into the current folder.
        PdfPageFiles pages;
        ASSERT_TRUE(pages.isValid());
        // absolutePath gives the folder that holds the page folder: for /tmp/pages it is /tmp.
        EXPECT_EQ(QFileInfo(pages.folder()).absolutePath(), c.folder) << qPrintable(c.tmpdir);
    }
    qputenv("TMPDIR", before);
}

// Save dialogs first start in the documents folder, or in the home folder when
// the user has none (a dialog started in a missing folder offered its name,
// "Documents", as the file's).
TEST(SavePath, FirstFolderIsOneThatIsThere)
{
    const QString home = TestSupport::FreshFolder(QStringLiteral("save-path-home"));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home));
    // On Linux the user's settings under XDG_CONFIG_HOME can name another documents folder.
    // Pointing it into the fresh home keeps the settings of whoever runs the tests out of the
    // result.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    const QString withoutDocuments = SavePath::FirstFolder();
    QDir(home).mkdir(QStringLiteral("Documents"));
    const QString withDocuments = SavePath::FirstFolder();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // Both answers were taken while HOME was changed and are compared once it is put back.
    // Comparing as QDir looks at the folder meant, so a trailing slash makes no difference.
    EXPECT_EQ(QDir(withoutDocuments), QDir(home));
    EXPECT_EQ(QDir(withDocuments), QDir(home + QStringLiteral("/Documents")));
}

// Page folders left by a killed export go at the next export; those of a
// running export, folders without the export's lock and links stay.
TEST(PdfPageFiles, FoldersOfKilledExportsAreRemovedAndNothingElse)
{
    const QString temporary = TestSupport::FreshFolder(QStringLiteral("pdf-leftovers"));
    const QDir dir(temporary);
    // The page inside keeps the folder from being empty, so removing it takes more than a plain
    // rmdir, and its survival shows that a spared folder was not emptied either.
    const auto makeFolder = [&](const QString& name) {
        EXPECT_TRUE(dir.mkdir(name));
        QFile page(dir.filePath(name + QStringLiteral("/imgtmp~pdf1.png")));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("page");
        return dir.filePath(name);
    };
    // A lock left by a process that is gone, as a killed export leaves it.
    const QString killed = makeFolder(QStringLiteral("greeting-pdf-killed"));
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit runs no destructors, so the QLockFile does not delete its file and the lock stays
        // behind with the child's process id. The exit status tells the parent whether the lock
        // was taken at all.
        QLockFile lock(killed + QStringLiteral("/export.lock"));
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    // The child has to be waited for before the cleanup: until then it remains as a zombie, its
    // process id still counts as existing, and the lock would look held.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(killed + QStringLiteral("/export.lock")));

    const QString running = makeFolder(QStringLiteral("greeting-pdf-running"));
    // Held by this process until the test ends, so the lock names a process that is alive.
    QLockFile held(running + QStringLiteral("/export.lock"));
    ASSERT_TRUE(held.tryLock(0));
    // Its name begins like the others, but it has no export.lock: the name alone must not be
    // enough to have a folder removed.
    const QString unlocked = makeFolder(QStringLiteral("greeting-pdf-unlocked"));
    const QString elsewhere = TestSupport::FreshFolder(QStringLiteral("pdf-leftovers-target"));
    // The link's target gets a lock file too, so that a missing lock cannot be what saves it.
    QFile(elsewhere + QStringLiteral("/export.lock")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(elsewhere, dir.filePath(QStringLiteral("greeting-pdf-link"))));

    PdfPageFiles::RemoveLeftovers(temporary);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(running + QStringLiteral("/imgtmp~pdf1.png")));
    EXPECT_TRUE(QFileInfo::exists(unlocked + QStringLiteral("/imgtmp~pdf1.png")));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/export.lock")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("greeting-pdf-link"))).isSymLink());

    // An export's own folder is locked while it lives.
    PdfPageFiles pages;
    ASSERT_TRUE(pages.isValid());
    // The cleanup is run on the folder that holds the live export's own one, in the same process,
    // and must pass over it.
    PdfPageFiles::RemoveLeftovers(QFileInfo(pages.folder()).absolutePath());
    EXPECT_TRUE(QFileInfo(pages.folder()).isDir());
}
