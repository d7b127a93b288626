// Binding the PDF library by name.
#include "export/PdfLibrary.h"
#include "export/PdfExport.h"
#include "export/PdfPageFiles.h"
#include "export/PictureWriter.h"
#include "platform/RecordingPrompt.h"
#include "tests/common/TestSupport.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Runs a one-page export of a small sheet, shows what the window shows for
// it and returns whether it succeeded.
bool exportOnePage(const QString& pdf)
{
    QImage sheet(100, 80, QImage::Format_RGB32);
    sheet.fill(qRgb(10, 200, 30));
    // Messages is asked on success and on failure alike, so a test finds either the success text
    // or the failure texts in its prompt.
    const FileOutcome outcome = PdfExport::Run(QList<QImage>{sheet}, 1.0f, pdf);
    Prompt::tell(PdfExport::Messages(outcome, pdf));
    return outcome.done();
}

class PdfLibraryBinding : public ::testing::Test
{
protected:
    // instance() is shared by the whole test program, so a library chosen by one test would
    // otherwise reach the next one. TearDown runs even when an ASSERT has ended the test body
    // early.
    void TearDown() override { PdfLibrary::instance().useLibraryForTesting(QString()); }
};

} // namespace

TEST_F(PdfLibraryBinding, AMissingLibraryIsReportedAndNothingWritten)
{
    const QString pdf =
        TestSupport::FreshFolder(QStringLiteral("binding-missing")) + QStringLiteral("/card.pdf");
    // Has to come before the export, since the first export that finds nothing bound loads
    // whatever library is set at that moment.
    PdfLibrary::instance().useLibraryForTesting(QStringLiteral("/no/such/folder/libpagewell-missing.so"));
    RecordingPrompt prompt;
    EXPECT_FALSE(exportOnePage(pdf));
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("Could not load PDF lib"),
                                           QStringLiteral("Unexpected error on PdfLibLoad!")}));
    // An ASSERT, because the next line reads element 1 and must not run on a shorter list.
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown()[1].icon, Prompt::Icon::Error);
    EXPECT_FALSE(PdfLibrary::instance().isBound());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PdfLibraryBinding, ALibraryMissingOneEntryPointIsUnloadedAndTriedAgain)
{
    const QString pdf =
        TestSupport::FreshFolder(QStringLiteral("binding-incomplete")) + QStringLiteral("/card.pdf");
    PdfLibrary& library = PdfLibrary::instance();
    library.useLibraryForTesting(QStringLiteral(INCOMPLETE_PDF_LIBRARY));
    // The count runs on through the whole program and other tests may already have loaded a
    // library, so only the difference from here is compared.
    const int loadsBefore = library.loadCount();
    RecordingPrompt prompt;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // Without this the second attempt would be compared with the texts of both attempts, four
        // instead of two.
        prompt.clear();
        EXPECT_FALSE(exportOnePage(pdf));
        // The leading 1 marks a function the library file itself lacks; the text for a name absent
        // from the table starts with 2, as the last test shows.
        EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("1 Could not load a function from PDF lib"),
                                               QStringLiteral("Unexpected error on PdfLibLoad!")}));
        EXPECT_FALSE(library.isBound());
        // Every export loads the file anew: a failed binding is not kept.
        EXPECT_EQ(library.loadCount(), loadsBefore + attempt);
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PdfLibraryBinding, TheLibraryIsLoadedOnceForAllExports)
{
    const QString dir = TestSupport::FreshFolder(QStringLiteral("binding-once"));
    PdfLibrary& library = PdfLibrary::instance();
    library.useLibraryForTesting(QString()); // unbound: the next export loads it
    // If a binding were still held, the first export would load nothing and the count below would
    // not rise.
    ASSERT_FALSE(library.isBound());
    const int loadsBefore = library.loadCount();
    RecordingPrompt prompt;
    EXPECT_TRUE(exportOnePage(dir + QStringLiteral("/first.pdf")));
    EXPECT_TRUE(exportOnePage(dir + QStringLiteral("/second.pdf")));
    // Two exports but one load: the second one uses the binding the first one made.
    EXPECT_EQ(library.loadCount(), loadsBefore + 1);
    EXPECT_TRUE(library.isBound());
    EXPECT_EQ(prompt.texts(), (QStringList{PdfExport::SucceededText(dir + QStringLiteral("/first.pdf")),
                                           PdfExport::SucceededText(dir + QStringLiteral("/second.pdf"))}));
}

TEST_F(PdfLibraryBinding, EntryPointsAreFoundByNameWithoutRegardToCase)
{
    PdfLibrary& library = PdfLibrary::instance();
    RecordingPrompt prompt;
    // Binds directly, without an export. The lookups below need a bound library, hence the ASSERT.
    ASSERT_TRUE(library.bind().done());
    const QFunctionPointer exact = library.entry(QStringLiteral("StretchDrawFromFile"));
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(library.entry(QStringLiteral("stretchdrawfromfile")), exact);
    // The member has its own signature, so it is cast to the general function pointer type before
    // the addresses can be compared.
    EXPECT_EQ(reinterpret_cast<QFunctionPointer>(library.operations().StretchDrawFromFile), exact);
    // Every name of the table has its own function.
    QSet<QFunctionPointer> distinct;
    // The set drops duplicates, so two names leading to the same address would leave it smaller
    // than kEntryCount.
    for (const char* name : PdfLibrary::EntryNames())
        distinct.insert(library.entry(QLatin1String(name)));
    EXPECT_EQ(distinct.size(), PdfLibrary::kEntryCount);
    EXPECT_TRUE(prompt.shown().isEmpty());

    // A name the table lacks gives nothing; whoever asked for it tells.
    const QFunctionPointer unknown = library.entry(QStringLiteral("PrintPdf"));
    EXPECT_EQ(unknown, nullptr);
    // The prompt was still empty above, so the single text expected below comes from this call and
    // not from entry().
    if (!unknown)
        Prompt::message(PdfLibrary::kNotInTableText);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("2 Could not load a function from PDF lib")});
}
