// Handing a picture to the mail program, and the private folder it waits in.
#include "platform/MailHandOff.h"
#include "../common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(MailHandOff, TheAttachmentIsOneArgumentWhateverItsName)
{
    const QString picture = QStringLiteral("/tmp/mail/It's \"my\" card; rm -rf ~ $(x).png");
    const MailHandOff::Command command = MailHandOff::ForAttachment(picture);
    EXPECT_EQ(command.program, QStringLiteral("xdg-email"));
    EXPECT_EQ(command.arguments, (QStringList{QStringLiteral("--attach"), picture}));
    // A relative name becomes absolute, so it is never taken for an option.
    const MailHandOff::Command relative = MailHandOff::ForAttachment(QStringLiteral("-x.png"));
    EXPECT_TRUE(relative.arguments.value(1).startsWith(QLatin1Char('/')));

    QString started;
    QStringList arguments;
    MailHandOff::SetLauncherForTesting([&](const QString& program, const QStringList& args) {
        started = program;
        arguments = args;
        return true;
    });
    EXPECT_TRUE(MailHandOff::Send(picture));
    MailHandOff::SetLauncherForTesting(nullptr);
    EXPECT_EQ(started, QStringLiteral("xdg-email"));
    EXPECT_EQ(arguments, command.arguments);
}

TEST(MailHandOff, PicturesWaitInAFolderOfTheUsersOwnUntilTheNextStart)
{
    // A cache of this test's own: other test programs start and clean theirs.
    qputenv("XDG_CACHE_HOME", TestSupport::FreshFolder(QStringLiteral("mail-cache")).toLocal8Bit());
    const QString folder = MailHandOff::AttachmentFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                 QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    // Each message's picture has a folder of its own, as private.
    const QString first = MailHandOff::NewAttachmentFolder();
    const QString second = MailHandOff::NewAttachmentFolder();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), folder);
    EXPECT_FALSE(QFileInfo(first).permissions() & (QFile::ReadGroup | QFile::ReadOther));
    for (const QString& path :
         {first + QStringLiteral("/Happy Birthday.png"), folder + QStringLiteral("/old.png")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }
    // A link in the folder goes; what it points at stays.
    const QString outside = TestSupport::FreshFolder(QStringLiteral("mail-outside"));
    QFile keep(outside + QStringLiteral("/keep.png"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/link")));

    MailHandOff::RemoveOldAttachments();
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.png")));
    // A folder made loose by someone is tightened again.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::ExeOther);
    EXPECT_EQ(MailHandOff::AttachmentFolder(), folder);
    EXPECT_FALSE(QFileInfo(folder).permissions() & QFile::ReadOther);
}
