// The e-mail picture: its nine arrangements, its name and where it is kept.
#include "export/EmailPicture.h"
#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/EmailNaming.h"
#include "platform/RecordingPrompt.h"

#include <QDir>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

// Indexed by section number minus one. The colours are opaque because the comparisons with pixel()
// include alpha.
constexpr QRgb kSectionColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

// A card of 425 x 550 sections, each in a colour of its own.
void colourSections(CQuindleDoc& doc)
{
    // A failed ASSERT leaves only this helper, and the calling test runs on with its sections
    // uncoloured. The expected sizes and corners in the tests rest on these two values.
    ASSERT_EQ(doc.SectionWidth(), 425);
    ASSERT_EQ(doc.SectionHeight(), 550);
    for (int s = 0; s < 4; ++s)
        doc.m_background[size_t(s)] = kSectionColours[s];
}

} // namespace

TEST(EmailPicture, EachArrangementHasItsSizeAndPutsTheSectionsInPlace)
{
    CQuindleDoc doc;
    colourSections(doc);
    // Arrangement 5 follows the current section. Making that 3 rather than 1 tells it apart from
    // arrangement 6, which shows section 1 regardless.
    doc.m_currentSection = 3;
    const int W = 425, H = 550;
    struct Case
    {
        int arrangement;
        QSize size;
        QList<QPair<int, QPoint>> sections; // section at top-left corner
    };
    // Arrangements 1 and 2 have the same size and differ only in where sections 2 and 3 go: 1 puts
    // section 2 at (425, 0), while 2 puts it at (0, 550).
    const Case cases[] = {
        {1, {2 * W, 2 * H}, {{1, {0, 0}}, {2, {W, 0}}, {3, {0, H}}, {4, {W, H}}}},
        {2, {2 * W, 2 * H}, {{1, {0, 0}}, {3, {W, 0}}, {2, {0, H}}, {4, {W, H}}}},
        {3, {4 * W, H}, {{1, {0, 0}}, {2, {W, 0}}, {3, {2 * W, 0}}, {4, {3 * W, 0}}}},
        {4, {W, 4 * H}, {{1, {0, 0}}, {2, {0, H}}, {3, {0, 2 * H}}, {4, {0, 3 * H}}}},
        {5, {W, H}, {{3, {0, 0}}}},
        {6, {W, H}, {{1, {0, 0}}}},
        {7, {W, H}, {{2, {0, 0}}}},
        {8, {W, H}, {{3, {0, 0}}}},
        {9, {W, H}, {{4, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        const QImage picture = EmailPicture::Compose(doc, c.arrangement);
        EXPECT_EQ(picture.size(), c.size);
        // PictureSize works from the measurements alone and has to agree with what Compose really
        // produced.
        EXPECT_EQ(EmailPicture::PictureSize(c.arrangement, W, H, doc.FoldType()), c.size);
        for (const auto& [section, at] : c.sections) {
            SCOPED_TRACE(section);
            const QRgb colour = kSectionColours[section - 1];
            EXPECT_EQ(picture.pixel(at), colour);
            // Testing both extreme corners catches a section that is shifted or too small. Section
            // 4 of arrangement 1 must run from (425, 550) to (849, 1099).
            EXPECT_EQ(picture.pixel(at + QPoint(W - 1, H - 1)), colour);
        }
    }
}

TEST(EmailPicture, APostcardShowsItsTwoSidesAndNoBlankHalf)
{
    CQuindleDoc doc;
    colourSections(doc);
    // The section size was checked before this change of fold, and the cases below expect it to
    // stay 425 x 550.
    doc.SetFoldType(FoldPostcard);
    // With the back as current section, CurrentPage and FrontPage must give different colours.
    doc.m_currentSection = 2;
    const int W = 425, H = 550;
    // A postcard's back is section 2. Sections 3 and 4 are coloured as well, so either of them
    // turning up in a tested corner fails the comparison.
    const QRgb front = kSectionColours[0], back = kSectionColours[1];
    EXPECT_EQ(EmailPicture::AllPagesArrangements(FoldPostcard),
              (QList<int>{EmailPicture::StackHorizontal, EmailPicture::StackVertical}));
    EXPECT_EQ(EmailPicture::PageArrangements(FoldPostcard),
              (QList<int>{EmailPicture::CurrentPage, EmailPicture::FrontPage, EmailPicture::BackPage}));
    // Folded cards get four arrangements of all pages and five of a single page, against two and
    // three for a postcard.
    EXPECT_EQ(EmailPicture::AllPagesArrangements(FoldQuarterSide).size(), 4);
    EXPECT_EQ(EmailPicture::PageArrangements(FoldHalfTop).size(), 5);
    struct Case
    {
        int arrangement;
        QSize size;
        QList<QPair<QRgb, QPoint>> sides; // colour at top-left corner
    };
    const Case cases[] = {
        {EmailPicture::StackHorizontal, {2 * W, H}, {{front, {0, 0}}, {back, {W, 0}}}},
        {EmailPicture::StackVertical, {W, 2 * H}, {{front, {0, 0}}, {back, {0, H}}}},
        // The square arrangements, never offered for a postcard, come out
        // as its two sides too rather than half blank.
        {EmailPicture::AcrossAndDown, {2 * W, H}, {{front, {0, 0}}, {back, {W, 0}}}},
        {EmailPicture::DownAndAcross, {W, 2 * H}, {{front, {0, 0}}, {back, {0, H}}}},
        {EmailPicture::BackPage, {W, H}, {{back, {0, 0}}}},
        {EmailPicture::CurrentPage, {W, H}, {{back, {0, 0}}}},
        {EmailPicture::FrontPage, {W, H}, {{front, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        const QImage picture = EmailPicture::Compose(doc, c.arrangement);
        EXPECT_EQ(picture.size(), c.size);
        for (const auto& [colour, at] : c.sides) {
            EXPECT_EQ(picture.pixel(at), colour);
            EXPECT_EQ(picture.pixel(at + QPoint(W - 1, H - 1)), colour);
        }
    }
}

TEST(EmailPicture, HappyBirthdayAcrossAndDownIsAPngOf850By1100)
{
    RecordingPrompt prompt;
    CQuindleDoc doc;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("email-picture"));
    // The blanks around the name are trimmed, and because this is not a send-later name, the
    // folder argument and .png are added.
    const QString path = EmailNaming::PicturePath(QStringLiteral(" Happy Birthday "), false, folder);
    EXPECT_EQ(path, folder + QStringLiteral("/Happy Birthday.png"));
    const FileOutcome written = EmailPicture::Write(doc, path, EmailPicture::AcrossAndDown);
    // Write returns its outcome instead of reporting it, so the messages are passed on here.
    // Otherwise the check for an empty prompt at the end would prove nothing about them.
    Prompt::tell(PictureWriter::Messages(written));
    EXPECT_TRUE(written.done());
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    // Two sections each way: 2 x 425 by 2 x 550.
    EXPECT_EQ(reader.size(), QSize(850, 1100));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST(EmailNaming, TheNameRules)
{
    struct Case
    {
        QString name;
        bool sendLater;
        QString problem;
    };
    const QString fifty(50, QLatin1Char('a'));
    // With `sendLater` false the text is a bare name, so a slash is refused and 50 characters is
    // the longest accepted. With it true the text is a full path: slashes are fine, but a name
    // without a folder, or a folder without a name, is sent back with kSaveToFileText.
    const Case cases[] = {
        {QStringLiteral("Happy Birthday"), false, QString()},
        {QStringLiteral("Zoë's party"), false, EmailNaming::kBadNameText}, // an apostrophe
        {QStringLiteral("Card: one"), false, EmailNaming::kBadNameText},
        {QStringLiteral("Why?"), false, EmailNaming::kBadNameText},
        {QStringLiteral("a/b"), false, EmailNaming::kBadNameText},
        {QStringLiteral("say \"hi\""), false, EmailNaming::kBadNameText},
        {QStringLiteral("   "), false, EmailNaming::kBadNameText},
        {fifty, false, QString()},
        {fifty + QLatin1Char('a'), false, EmailNaming::kLongNameText},
        {QStringLiteral("/home/me/cards/party"), true, QString()},
        {QStringLiteral("party.png"), true, EmailNaming::kSaveToFileText},
        {QStringLiteral(""), true, EmailNaming::kSaveToFileText},
        {QStringLiteral("/home/me/"), true, EmailNaming::kSaveToFileText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // QString treats null and empty as equal, so QString() in the table matches either form of
        // "no problem".
        EXPECT_EQ(EmailNaming::Problem(c.name, c.sendLater), c.problem);
    }
}

TEST(EmailNaming, SaveToFileAndSendLaterPaths)
{
    // An unknown extension is kept as part of the name and the filter's own is appended, so entry
    // 3 turns card.xyz into card.xyz.jpg. A known one wins over the filter, whatever its case:
    // card.GIF stays as it is under entry 1.
    EXPECT_EQ(EmailNaming::AfterSaveDialog(QStringLiteral("/c/card.xyz"), 3),
              QStringLiteral("/c/card.xyz.jpg"));
    EXPECT_EQ(EmailNaming::AfterSaveDialog(QStringLiteral("/c/card"), 1), QStringLiteral("/c/card.png"));
    EXPECT_EQ(EmailNaming::AfterSaveDialog(QStringLiteral("/c/card.GIF"), 1), QStringLiteral("/c/card.GIF"));
    EXPECT_EQ(EmailNaming::AfterSaveDialog(QStringLiteral("/c/card.tif"), 5), QStringLiteral("/c/card.tif"));
    // For send-later the name already carries its folder, so /cache plays no part, and .png is
    // added only where no known extension is present.
    EXPECT_EQ(EmailNaming::PicturePath(QStringLiteral("/c/card"), true, QStringLiteral("/cache")),
              QStringLiteral("/c/card.png"));
    EXPECT_EQ(EmailNaming::PicturePath(QStringLiteral("/c/card.bmp"), true, QStringLiteral("/cache")),
              QStringLiteral("/c/card.bmp"));
}
