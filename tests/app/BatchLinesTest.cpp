// The command line's lines come from the outcome of an export or a card
// read, never from the window's messages: the same outcome gives the same
// line whatever a message box says.
#include "app/BatchLines.h"

#include <gtest/gtest.h>

namespace {

// The file and the system's text default to empty strings, so a case passes them only when its
// expected line depends on them.
FileOutcome failure(FileOutcome::Reason reason, const QString& file = QString(),
                    const QString& why = QString())
{
    return FileOutcome::Failure(reason, file, why);
}

} // namespace

TEST(BatchLines, AFailedExportSaysWhyOnOneLine)
{
    using Reason = FileOutcome::Reason;
    const QString out = QStringLiteral("/cards/out.png");
    // The pixel size is set afterwards because the helper takes just a reason, a file and a text.
    // 40000 x 40000 is 1600 million pixels, over the 1500 million that the expected line gives as
    // the limit, and the line repeats both sides of the picture.
    FileOutcome tooLarge = failure(Reason::TooLarge, out);
    tooLarge.size = QSize(40000, 40000);
    // One row of the table: a label printed when the row fails, the outcome handed in, and the
    // exact line expected back.
    struct Case
    {
        const char* what;
        FileOutcome outcome;
        QString line;
    };
    // The rows fix how the system's text is joined to the line. A line break inside it becomes a
    // space, a full stop is added when the text has no end mark, and a closing "!" is kept without
    // one. With no text at all, the colon goes too and the line ends right after the path.
    const Case cases[] = {
        {"the system's reason", failure(Reason::CannotWrite, out, QStringLiteral("No space left on device")),
         QStringLiteral("Could not write /cards/out.png: No space left on device.")},
        {"a reason on several lines",
         failure(Reason::CannotWrite, out,
                 QStringLiteral("The PDF file cannot be created:\nNot a directory")),
         QStringLiteral("Could not write /cards/out.png: The PDF file cannot be created: Not a directory.")},
        {"a reason that ends its sentence",
         failure(Reason::CannotWrite, out, QStringLiteral("Disk quota exceeded!")),
         QStringLiteral("Could not write /cards/out.png: Disk quota exceeded!")},
        {"no reason", failure(Reason::CannotWrite, out), QStringLiteral("Could not write /cards/out.png.")},
        {"an unexpected error", failure(Reason::Unexpected, out),
         QStringLiteral("Could not write /cards/out.png.")},
        {"pictures too large", tooLarge,
         QStringLiteral(
             "Could not write /cards/out.png: The picture would be 40000 x 40000 pixels, more than "
             "the 1500 million pixels an export can hold. Please choose a lower resolution.")},
        {"no PDF library", failure(Reason::LibraryMissing, QStringLiteral("pagewell")),
         QStringLiteral("Could not write /cards/out.png: Could not load PDF lib.")},
        {"a PDF library without an entry point",
         failure(Reason::LibraryIncomplete, QStringLiteral("pagewell")),
         QStringLiteral("Could not write /cards/out.png: 1 Could not load a function from PDF lib.")},
        {"no PDF document", failure(Reason::NotCreated, out),
         QStringLiteral("Could not write /cards/out.png: Could not create PDF file.")},
    };
    // The path is passed beside the outcome because the outcome may name something else: the
    // library rows hold "pagewell", yet their lines still name out.png. EXPECT_EQ lets the
    // remaining rows run after a failure, and the label tells which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(BatchLines::CannotWrite(c.outcome, out), c.line) << c.what;
}

// The wording depends on which file failed as well as on the reason, so each call passes the
// page's path separately from the outcome's own file. The line starts with the page's path even
// when a picture or the template stopped the export.
TEST(BatchLines, AWebPageNamesItsPageAndItsTemplate)
{
    using Reason = FileOutcome::Reason;
    const QString page = QStringLiteral("/cards/party.html");
    const QString tpl = QStringLiteral("/usr/share/greeting/htmltpl.dat");
    EXPECT_EQ(BatchLines::CannotWriteWebPage(
                  failure(Reason::CannotWrite, page, QStringLiteral("Not a directory")), page),
              QStringLiteral("Could not write /cards/party.html: The web page could not be written: "
                             "/cards/party.html Not a directory."));
    // A picture of the page is told as any other picture.
    EXPECT_EQ(BatchLines::CannotWriteWebPage(failure(Reason::CannotWrite, QStringLiteral("/cards/party2.jpg"),
                                                     QStringLiteral("File too large")),
                                             page),
              QStringLiteral("Could not write /cards/party.html: File too large."));
    // For a template that cannot be opened the system's text is left out: "No such file" is passed
    // in but is absent from the expected line, which gives the template's path and says that no
    // page was written.
    EXPECT_EQ(BatchLines::CannotWriteWebPage(failure(Reason::CannotOpen, tpl, QStringLiteral("No such file")),
                                             page),
              QStringLiteral("Could not write /cards/party.html: The web page template could not be read: "
                             "/usr/share/greeting/htmltpl.dat No web page was written."));
    EXPECT_EQ(BatchLines::CannotWriteWebPage(failure(Reason::Damaged, tpl), page),
              QStringLiteral("Could not write /cards/party.html: The web page template is empty or damaged: "
                             "/usr/share/greeting/htmltpl.dat No web page was written."));
}

TEST(BatchLines, ACardReadSaysWhatStoppedItOrWhatItNoted)
{
    using Reason = FileOutcome::Reason;
    const QString card = QStringLiteral("/cards/old.mrtc");
    // Here the system's text closes the line as it came, with no full stop added, unlike the lines
    // for a failed export.
    EXPECT_EQ(
        BatchLines::CannotRead(failure(Reason::CannotOpen, card, QStringLiteral("Permission denied")), card),
        QStringLiteral("Cannot open the card file /cards/old.mrtc: Permission denied"));
    EXPECT_EQ(BatchLines::CannotRead(failure(Reason::Damaged, card), card),
              QStringLiteral("/cards/old.mrtc is not a card file, or it is damaged; nothing was written."));
    // Same reason as the case above, but the LayoutLost warning changes the sentence: the file is
    // then told as a damaged card, not as something that may be no card at all.
    FileOutcome cutShort = failure(Reason::Damaged, card);
    cutShort.warnings << FileOutcome::Warning::LayoutLost;
    EXPECT_EQ(BatchLines::CannotRead(cutShort, card),
              QStringLiteral("/cards/old.mrtc is damaged: the card's fold and sheet size were lost; nothing "
                             "was written."));

    // A note is built from the warnings alone; this outcome is otherwise left as constructed, with
    // no failure reason set.
    FileOutcome earlier;
    earlier.warnings << FileOutcome::Warning::EarlierVersion;
    EXPECT_EQ(
        BatchLines::ReadNote(earlier, card),
        QStringLiteral("/cards/old.mrtc: This file is created with an earlier version of Quenlow Mirthel. "
                       "You can open it, but after you save the file you have to use this version or the "
                       "latest version to modify your card."));
    // Without warnings there is no note. QString compares null and empty as equal, so this check
    // accepts either.
    EXPECT_EQ(BatchLines::ReadNote(FileOutcome(), card), QString());
}
