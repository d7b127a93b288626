#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Hands a picture to the user's mail program as the attachment of a new
// message (xdg-email --attach), which the user completes and sends there.
//
// The mail program reads the attachment after the hand-off has returned,
// so e-mail pictures are kept in a private folder of the user's cache
// (readable by the user alone) and removed at the program's next start.
namespace MailHandOff {

struct Command
{
    QString program;
    QStringList arguments; // passed as they are, never through a shell
};

// The command that opens a new message with `attachment`.
Command ForAttachment(const QString& attachment);

// The private folder for e-mail pictures, made (mode 0700) when missing;
// empty when it cannot be made.
QString AttachmentFolder();

// A new folder inside it for one message's picture, so that the picture
// keeps the name the user gave it and never replaces one a mail program
// may still be reading; empty when it cannot be made.
QString NewAttachmentFolder();

// Removes the pictures (and their folders) earlier runs left for their mail program.
void RemoveOldAttachments();

// Opens a new message with `attachment` in the user's mail program without
// waiting for it. False when no mail program can be started.
bool Send(const QString& attachment);

// Tests stand in for starting a program: given the program and its
// arguments, returns whether it started. nullptr puts the real one back.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetLauncherForTesting(Launcher launcher);

} // namespace MailHandOff
