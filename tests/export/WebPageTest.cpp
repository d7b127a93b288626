// The web page: its name, the page made from the template, the pictures
// beside it and what the user is told.
#include "export/WebPage.h"
#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Gives bare file names in name order, without subfolders, so comparing the whole list catches a
// stray file as well as a missing one.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Writes the page as the window does once it has its answers: the export,
// then what the window shows when it failed.
FileOutcome exportShown(const CQuindleDoc& doc, const QString& page, const QStringList& keep = {},
                        const QString& templatePath = WebPage::TemplatePath())
{
    // Messages turns the outcome into what is told, so a test can check both the returned status
    // and the prompt's record after one call.
    const FileOutcome outcome = WebPage::Export(doc, page, keep, templatePath);
    Prompt::tell(WebPage::Messages(outcome, page));
    return outcome;
}

} // namespace

TEST(WebPage, TheChosenNameKeepsHtmlAndHtmAndGetsHtmlOtherwise)
{
    struct Case
    {
        const char* chosen;
        const char* page;
        const char* base;
    };
    // The suffix .html or .htm is left as typed, capitals too; a different one is kept and .html
    // added after it, so party.txt becomes party.txt.html with the base name party.txt. The dot in
    // the folder my.cards does not count as a suffix.
    for (const Case& c : {Case{"/cards/party.html", "/cards/party.html", "party"},
                          Case{"/cards/party.htm", "/cards/party.htm", "party"},
                          Case{"/cards/Party.HTML", "/cards/Party.HTML", "Party"},
                          Case{"/cards/party.txt", "/cards/party.txt.html", "party.txt"},
                          Case{"/cards/party", "/cards/party.html", "party"},
                          Case{"/my.cards/party", "/my.cards/party.html", "party"}}) {
        SCOPED_TRACE(c.chosen);
        const QString page = WebPage::PagePath(QString::fromUtf8(c.chosen));
        EXPECT_EQ(page, QString::fromUtf8(c.page));
        EXPECT_EQ(WebPage::BaseName(page), QString::fromUtf8(c.base));
    }
}

TEST(WebPage, AHostileNameIsEscapedInTheTitleAndEncodedInTheAddresses)
{
    // The placeholder decides the treatment: PAGETITLE takes the name with HTML entities, while
    // IMGTPL1.JPG takes it percent-encoded, followed by the section number and a lower-case .jpg.
    // A raw quote would end the src attribute early.
    const QString page = WebPage::PageText(
        QStringLiteral("<title>PAGETITLE</title><img src=\"IMGTPL1.JPG\" alt=\"x\">IMGTPL4.JPG"),
        QStringLiteral("a\"b<i>&c d"), FoldQuarterSide);
    EXPECT_EQ(page,
              QStringLiteral("<title>a&quot;b&lt;i&gt;&amp;c d</title>"
                             "<img src=\"a%22b%3Ci%3E%26c%20d1.jpg\" alt=\"x\">a%22b%3Ci%3E%26c%20d4.jpg"));
}

TEST(WebPage, APostcardWritesThePageAndTwoUprightPicturesAt100Dpi)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("web-page-postcard"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldPostcard);
    const QString page = folder + QStringLiteral("/party.html");
    EXPECT_TRUE(exportShown(doc, page).done());
    EXPECT_EQ(filesIn(folder), (QStringList{"party.html", "party1.jpg", "party2.jpg"}));
    // FilesWritten gets just the page path and the fold type, and must agree with what the export
    // left in the folder: the page first, then the pictures by section.
    EXPECT_EQ(WebPage::FilesWritten(page, FoldPostcard),
              (QStringList{page, folder + "/party1.jpg", folder + "/party2.jpg"}));
    QImageReader picture(folder + QStringLiteral("/party1.jpg"));
    EXPECT_EQ(picture.format(), QByteArray("jpeg"));
    // One pixel for each card unit, a hundredth of an inch, which makes 100 dots per inch.
    EXPECT_EQ(picture.size(), QSize(doc.SectionWidth(), doc.SectionHeight()));
    // The page shows the two sides that were written, named as a
    // postcard's sides are.
    const QByteArray html = TestSupport::ReadFile(page);
    // Section 2 is the back of a postcard but Inside 1 on a folded card, so the names have to
    // follow the fold type.
    EXPECT_TRUE(html.contains("<img src=\"party1.jpg\" alt=\"Front of the card\">"
                              "<figcaption>Front</figcaption>"));
    EXPECT_TRUE(html.contains("<img src=\"party2.jpg\" alt=\"Back of the card\">"
                              "<figcaption>Back</figcaption>"));
    for (const char* gone : {"party3.jpg", "party4.jpg", "Inside", "SECTION", "NAMETPL"})
        EXPECT_FALSE(html.contains(gone)) << gone;
    EXPECT_EQ(html.count("<figure>"), 2);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST(WebPage, AFoldedCardWritesFourPicturesNamedAfterThePage)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("web-page-folded"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldHalfTop);
    // Section coordinates start at 50, so this square fills pixels 0 to 100 each way in section
    // 3's picture.
    auto shape = std::make_shared<CRectangle>(QPoint(50, 50), QPoint(150, 150));
    shape->m_section = 3;
    shape->m_fillColor = 0xFF000000;
    doc.AddElement(shape);
    EXPECT_TRUE(exportShown(doc, folder + QStringLiteral("/party.txt.html")).done());
    EXPECT_EQ(filesIn(folder), (QStringList{"party.txt.html", "party.txt1.jpg", "party.txt2.jpg",
                                            "party.txt3.jpg", "party.txt4.jpg"}));
    const QByteArray html = TestSupport::ReadFile(folder + QStringLiteral("/party.txt.html"));
    EXPECT_EQ(html.count("<figure>"), 4);
    int at = 0;
    for (const char* caption : {"<figcaption>Front</figcaption>", "<figcaption>Inside 1</figcaption>",
                                "<figcaption>Inside 2</figcaption>", "<figcaption>Back</figcaption>"}) {
        // The search goes on from the previous caption, so one that is missing or stands too early
        // gives -1 and fails.
        const int next = int(html.indexOf(caption, at));
        EXPECT_GT(next, at) << caption; // each once, in the sections' order
        at = next;
    }
    EXPECT_TRUE(html.contains("party.txt4.jpg"));
    // Upright: section 3's square sits at its top-left corner.
    const QImage third(folder + QStringLiteral("/party.txt3.jpg"));
    EXPECT_EQ(third.size(), QSize(doc.SectionWidth(), doc.SectionHeight()));
    // This is the middle of the square. The opposite corner must stay light, so a picture turned
    // by 180 degrees fails both checks.
    EXPECT_LT(qGray(third.pixel(50, 50)), 40);
    EXPECT_GT(qGray(third.pixel(third.width() - 50, third.height() - 50)), 215);
}

TEST(WebPage, TheTemplatesLinesAreJoinedBeforeThePlaceholdersAreReplaced)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("web-page-template"));
    const QString tpl = folder + QStringLiteral("/tpl.dat");
    // Both placeholders are split by a line break, one by LF and one by CRLF. The breaks go with
    // nothing put in their place, which makes IMGTPL1.JPG and IMGTPL2.JPG whole again; replacing
    // first would miss them both.
    EXPECT_TRUE(TestSupport::WriteFile(
        tpl, "<p>\r\n<img src=\"IMGTPL\n1.JPG\"> <img src=\"IMGTPL2.J\r\nPG\">\n</p>\n"));
    ASSERT_TRUE(WebPage::WritePage(folder + QStringLiteral("/card.htm"), tpl, FoldHalfTop).done());
    EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("/card.htm")),
              QByteArray("<p><img src=\"card1.jpg\"> <img src=\"card2.jpg\"></p>"));
}

TEST(WebPage, ASectionTheCardLacksIsLeftOutMarksAndAll)
{
    // SECTION4 has two blocks, so removal must not stop at the first. A postcard loses the blocks
    // for sections 3 and 4 with their contents; a card of four sections loses just the marks.
    const QString tpl = QStringLiteral("<!--SECTION1-->[IMGTPL1.JPG NAMETPL1]<!--/SECTION1-->"
                                       "<!--SECTION3-->[IMGTPL3.JPG NAMETPL3]<!--/SECTION3-->"
                                       "<!--SECTION4-->[IMGTPL4.JPG]<!--/SECTION4-->"
                                       "<!--SECTION4-->[again]<!--/SECTION4-->|NAMETPL2");
    EXPECT_EQ(WebPage::PageText(tpl, QStringLiteral("p"), FoldPostcard),
              QStringLiteral("[p1.jpg Front]|Back"));
    EXPECT_EQ(WebPage::PageText(tpl, QStringLiteral("p"), FoldQuarterTop),
              QStringLiteral("[p1.jpg Front][p3.jpg Inside 2][p4.jpg][again]|Inside 1"));
    // A mark that is never closed leaves the page as it is from there.
    EXPECT_EQ(
        WebPage::PageText(QStringLiteral("a<!--SECTION3-->IMGTPL3.JPG"), QStringLiteral("p"), FoldPostcard),
        QStringLiteral("a<!--SECTION3-->p3.jpg"));
}

TEST(WebPage, AMissingTemplateOrAnUnwritablePageIsToldAndWritesNothing)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("web-page-failures"));
    CQuindleDoc doc;
    const QString missing = folder + QStringLiteral("/no-such-template.dat");
    // Check already reports the missing template as the reason; the export below must fail on it
    // too, before a picture is written.
    EXPECT_EQ(WebPage::Check(doc, folder + QStringLiteral("/party.html"), missing).reason,
              FileOutcome::Reason::CannotOpen);
    EXPECT_TRUE(exportShown(doc, folder + QStringLiteral("/party.html"), {}, missing).failed());
    EXPECT_TRUE(filesIn(folder).isEmpty());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QDir::toNativeSeparators(missing)));
    EXPECT_EQ(prompt.shown()[0].icon, Prompt::Icon::Error);

    // Drops the first failure's message, so the count of one below belongs to the second.
    prompt.clear();
    // The folder gone does not exist, so the page cannot be created. One message is expected, and
    // it names the page.
    const QString inMissingFolder = folder + QStringLiteral("/gone/party.html");
    EXPECT_TRUE(exportShown(doc, inMissingFolder).failed());
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("The web page could not be written:\n") +
                                             QDir::toNativeSeparators(inMissingFolder)));
    EXPECT_TRUE(filesIn(folder).isEmpty());
}

TEST(WebPage, AKeptPictureIsSkippedAndTheOthersAreWritten)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("web-page-kept"));
    EXPECT_TRUE(TestSupport::WriteFile(folder + QStringLiteral("/party2.jpg"), "mine"));
    CQuindleDoc doc;
    const FileOutcome outcome =
        exportShown(doc, folder + QStringLiteral("/party.html"), {folder + QStringLiteral("/party2.jpg")});
    // One kept file makes the whole outcome Refused, though the rest was written. The written list
    // tells what reached the disk, so party2.jpg is absent from it. No message is shown for this
    // status.
    EXPECT_EQ(outcome.status, FileOutcome::Status::Refused);
    EXPECT_EQ(outcome.written, (QStringList{folder + "/party.html", folder + "/party1.jpg",
                                            folder + "/party3.jpg", folder + "/party4.jpg"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(TestSupport::ReadFile(folder + QStringLiteral("/party2.jpg")), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/party4.jpg")));
}

TEST(WebPage, TheNoteListsTheFilesToUpload)
{
    const QString intro = QStringLiteral(
        "Your webpage & images containing the greeting card is created successfully!!\n\n"
        "Please double click on \n/cards/party.htm to preview.\n\nNOTE:\n"
        "If you want to make this card available online, \nyou will need to upload these files:\n");
    // Nothing is exported here: the list comes from the page path and the fold type, given as a
    // number. Type 0 has four pictures and type 4 has two. No line break follows the last name.
    EXPECT_EQ(WebPage::CreatedText(QStringLiteral("/cards/party.htm"), 0),
              intro + QStringLiteral("/cards/party.htm\n/cards/party1.jpg\n/cards/party2.jpg\n"
                                     "/cards/party3.jpg\n/cards/party4.jpg"));
    // A postcard's page has the pictures of its two sides only.
    EXPECT_EQ(WebPage::CreatedText(QStringLiteral("/cards/party.htm"), 4),
              intro + QStringLiteral("/cards/party.htm\n/cards/party1.jpg\n/cards/party2.jpg"));
}

TEST(WebPage, TheShippedTemplateShowsFourPicturesWithAltTextsAndNothingFromOutside)
{
    const QByteArray html = TestSupport::ReadFile(WebPage::TemplatePath());
    // Stops here on an empty read, since the checks for absent text further down would pass on no
    // text at all.
    ASSERT_FALSE(html.isEmpty()) << qPrintable(WebPage::TemplatePath());
    for (const char* placeholder : {"IMGTPL1.JPG", "IMGTPL2.JPG", "IMGTPL3.JPG", "IMGTPL4.JPG", "PAGETITLE",
                                    "NAMETPL2", "<!--SECTION3-->", "<!--/SECTION4-->"})
        EXPECT_TRUE(html.contains(placeholder)) << placeholder;
    EXPECT_EQ(html.count("alt=\""), 4);
    EXPECT_TRUE(html.contains("name=\"viewport\""));
    // The bare // also catches addresses that leave out the scheme, but it rules out // comments
    // in the template as well.
    for (const char* outside : {"<script", "http:", "https:", "//", "@import", "url("})
        EXPECT_FALSE(html.contains(outside)) << outside;
}
