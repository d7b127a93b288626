// Only regular files are opened as cards, and temporary folders never land
// in the current folder.
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "export/PdfPageFiles.h"
#include "platform/LocalFiles.h"
#include "platform/RecordingPrompt.h"
#include "platform/SavePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(LocalFiles, OnlyARegularFileOpensAsACard)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("local-files-regular"));
    const QString card = dir + QStringLiteral("/card.mrtc");
    {
        CQuindleDoc doc;
        ASSERT_TRUE(CardFile::Write(card, doc).done());
    }
    const QString fifo = dir + QStringLiteral("/pipe.mrtc");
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
        CQuindleDoc doc;
        const FileOutcome read = CardFile::Read(c.path, doc);
        EXPECT_EQ(read.reason, c.reason) << c.what;
        EXPECT_EQ(read.why, c.why) << c.what;
    }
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
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    const QString withoutDocuments = SavePath::FirstFolder();
    QDir(home).mkdir(QStringLiteral("Documents"));
    const QString withDocuments = SavePath::FirstFolder();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(QDir(withoutDocuments), QDir(home));
    EXPECT_EQ(QDir(withDocuments), QDir(home + QStringLiteral("/Documents")));
}

// Page folders left by a killed export go at the next export; those of a
// running export, folders without the export's lock and links stay.
TEST(PdfPageFiles, FoldersOfKilledExportsAreRemovedAndNothingElse)
{
    const QString temporary = TestSupport::FreshFolder(QStringLiteral("pdf-leftovers"));
    const QDir dir(temporary);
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
        QLockFile lock(killed + QStringLiteral("/export.lock"));
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(killed + QStringLiteral("/export.lock")));

    const QString running = makeFolder(QStringLiteral("greeting-pdf-running"));
    QLockFile held(running + QStringLiteral("/export.lock"));
    ASSERT_TRUE(held.tryLock(0));
    const QString unlocked = makeFolder(QStringLiteral("greeting-pdf-unlocked"));
    const QString elsewhere = TestSupport::FreshFolder(QStringLiteral("pdf-leftovers-target"));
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
    PdfPageFiles::RemoveLeftovers(QFileInfo(pages.folder()).absolutePath());
    EXPECT_TRUE(QFileInfo(pages.folder()).isDir());
}
