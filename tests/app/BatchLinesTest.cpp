// The command line's lines come from the outcome of a card read, never
// from the window's messages: the same outcome gives the same line whatever
// a message box says.
#include "app/BatchLines.h"

#include <gtest/gtest.h>

namespace {

FileOutcome failure(FileOutcome::Reason reason, const QString& file = QString(),
                    const QString& why = QString())
{
    return FileOutcome::Failure(reason, file, why);
}

} // namespace

TEST(BatchLines, ACardReadSaysWhatStoppedItOrWhatItNoted)
{
    using Reason = FileOutcome::Reason;
    const QString card = QStringLiteral("/cards/old.mrtc");
    EXPECT_EQ(
        BatchLines::CannotRead(failure(Reason::CannotOpen, card, QStringLiteral("Permission denied")), card),
        QStringLiteral("Cannot open the card file /cards/old.mrtc: Permission denied"));
    EXPECT_EQ(BatchLines::CannotRead(failure(Reason::Damaged, card), card),
              QStringLiteral("/cards/old.mrtc is not a card file, or it is damaged; nothing was written."));

    FileOutcome earlier;
    earlier.warnings << FileOutcome::Warning::EarlierVersion;
    EXPECT_EQ(
        BatchLines::ReadNote(earlier, card),
        QStringLiteral("/cards/old.mrtc: This file is created with an earlier version of Quenlow Mirthel. "
                       "You can open it, but after you save the file you have to use this version or the "
                       "latest version to modify your card."));
    EXPECT_EQ(BatchLines::ReadNote(FileOutcome(), card), QString());
}
