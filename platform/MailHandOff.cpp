#include "platform/MailHandOff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kMailProgram = QStringLiteral("xdg-email");

MailHandOff::Launcher& testLauncher()
{
    static MailHandOff::Launcher launcher;
    return launcher;
}

// Whether the desktop names a program for mailto: addresses. xdg-email
// hands the message to that program; without one it has nowhere to go and
// fails after we have long returned. When the desktop cannot be asked, a
// mail program is assumed, so that sending is never refused by mistake.
bool desktopHasMailProgram()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/mailto")});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return true;
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

constexpr QFile::Permissions kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

namespace MailHandOff {

Command ForAttachment(const QString& attachment)
{
    // An absolute path, so that no name is ever taken for an option.
    return {kMailProgram, {QStringLiteral("--attach"), QFileInfo(attachment).absoluteFilePath()}};
}

QString AttachmentFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return QString();
    const QString folder = cache + QStringLiteral("/mail");
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QString();
    if (!info.isDir() && !QDir().mkpath(folder))
        return QString();
    if (!QFile::setPermissions(folder, kUserOnly))
        return QString();
    return folder;
}

QString NewAttachmentFolder()
{
    const QString folder = AttachmentFolder();
    if (folder.isEmpty())
        return QString();
    QTemporaryDir message(folder + QStringLiteral("/message-XXXXXX"));
    if (!message.isValid())
        return QString();
    // It stays for the mail program until the next start.
    message.setAutoRemove(false);
    QFile::setPermissions(message.path(), kUserOnly);
    return message.path();
}

void RemoveOldAttachments()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QDir folder(cache + QStringLiteral("/mail"));
    if (cache.isEmpty() || !folder.exists() || QFileInfo(folder.path()).isSymLink())
        return;
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // A link goes, never what it points at.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

bool Send(const QString& attachment)
{
    const Command command = ForAttachment(attachment);
    if (testLauncher())
        return testLauncher()(command.program, command.arguments);
    const QString program = QStandardPaths::findExecutable(command.program);
    if (program.isEmpty() || !desktopHasMailProgram())
        return false;
    return QProcess::startDetached(program, command.arguments);
}

void SetLauncherForTesting(Launcher launcher)
{
    testLauncher() = std::move(launcher);
}

} // namespace MailHandOff
