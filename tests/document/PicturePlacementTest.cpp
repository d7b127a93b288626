// Where new pictures land: inside the dotted inner border, centred on the
// section, at the print size their file gives, whichever way they come in.
#include "document/PicturePlacement.h"
#include "document/CQuindleDoc.h"
#include "document/CardContent.h"
#include "document/CardEditing.h"
#include "document/CardLayout.h"
#include "elements/CBtImage.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Dots per metre for a resolution in dots per inch, as a file records it.
int perMeter(double dpi)
{
    return int(std::lround(dpi / 0.0254));
}

QImage picture(QSize size, double dpi = 0)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(0xFF3070B0);
    if (dpi > 0) {
        image.setDotsPerMeterX(perMeter(dpi));
        image.setDotsPerMeterY(perMeter(dpi));
    }
    return image;
}

// A quarter-fold Letter card: sections of 425 x 550, the page
// (50, 50)-(475, 600), the inner border (85, 85)-(440, 565).
void quarterFold(CQuindleDoc& doc)
{
    CardLayout::ApplyCardLayout(doc, FoldQuarterSide, 850, 1100);
}

// Every way a picture comes onto the card, each giving the element it made.
struct Path
{
    const char* name;
    std::function<ElementPtr(CQuindleDoc&, const QImage&)> add;
};
const Path kPaths[] = {
    {"inserted", [](CQuindleDoc& doc, const QImage& p) { return CardEditing::AddPicture(doc, p); }},
    {"pasted",
     [](CQuindleDoc& doc, const QImage& p) {
         CardEditing::PasteImage(doc, p);
         return doc.Elements().isEmpty() ? nullptr : doc.Elements().last();
     }},
    {"a greeting", [](CQuindleDoc& doc, const QImage& p) { return CardContent::InsertGreeting(doc, p); }},
};

} // namespace

TEST(PicturePlacement, NewPicturesLandCentredInsideTheInnerBorder)
{
    struct Case
    {
        const char* name;
        QImage picture;
        CardRect placed;
    };
    const Case cases[] = {
        // It landed at (110, 110) and reached past the page's right edge.
        {"clip-art wider than the inner border", picture(QSize(375, 400)), CardRect(85, 135, 440, 514)},
        {"a photo of 800 x 600", picture(QSize(800, 600)), CardRect(85, 192, 440, 458)},
        {"small: kept as it is", picture(QSize(60, 30)), CardRect(232, 310, 292, 340)},
        {"tall", picture(QSize(300, 900)), CardRect(182, 85, 342, 565)},
        // 2 inches at 300 dpi.
        {"600 x 600 at 300 dpi", picture(QSize(600, 600), 300), CardRect(162, 225, 362, 425)},
        // A JPEG's 150 dpi comes back as 5905 dots a metre: still 150.
        {"at 150 dpi", picture(QSize(300, 150), 149.987), CardRect(162, 275, 362, 375)},
        {"a photo at 300 dpi larger than the page", picture(QSize(3000, 2000), 300),
         CardRect(85, 206, 440, 443)},
        // A screen's resolution says nothing of the print size.
        {"at 72 dpi", picture(QSize(200, 100), 72), CardRect(162, 275, 362, 375)},
        {"at 96 dpi", picture(QSize(200, 100), 96), CardRect(162, 275, 362, 375)},
    };
    for (const Path& path : kPaths) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path.name) + ": " + c.name);
            CQuindleDoc doc;
            quarterFold(doc);
            doc.m_currentSection = 2;
            const ElementPtr added = path.add(doc, c.picture);
            ASSERT_TRUE(added);
            EXPECT_EQ(added->GetRect(), c.placed);
            EXPECT_EQ(added->m_section, 2);
            // The pixels stay as they were: only the place is chosen.
            EXPECT_EQ(std::static_pointer_cast<CBtImage>(added)->m_picture.size(), c.picture.size());
        }
    }
}

TEST(PicturePlacement, TheRuleFollowsTheSection)
{
    // A half-fold card opening at the top: sections of 850 x 550.
    CQuindleDoc doc;
    CardLayout::ApplyCardLayout(doc, FoldHalfTop, 850, 1100);
    const QSize section(doc.SectionWidth(), doc.SectionHeight());
    for (const QSize natural : {QSize(1000, 800), QSize(300, 900), QSize(20, 5000), QSize(5000, 10)}) {
        SCOPED_TRACE(QString::asprintf("%d x %d", natural.width(), natural.height()).toStdString());
        const CardRect r = PicturePlacement::Place(doc, natural);
        const CardRect inner = doc.InnerBorderRect();
        EXPECT_GE(r.left, inner.left);
        EXPECT_GE(r.top, inner.top);
        EXPECT_LE(r.right, inner.right);
        EXPECT_LE(r.bottom, inner.bottom);
        EXPECT_GE(r.Width(), 1);
        EXPECT_GE(r.Height(), 1);
        // One side fills the inner border; the proportions are kept.
        EXPECT_TRUE(r.Width() == inner.Width() || r.Height() == inner.Height());
        EXPECT_LE(std::abs(qint64(r.Width()) * natural.height() - qint64(r.Height()) * natural.width()),
                  std::max(natural.width(), natural.height()) / 2);
        EXPECT_EQ(r.left, 50 + (section.width() - r.Width()) / 2);
        EXPECT_EQ(r.top, 50 + (section.height() - r.Height()) / 2);
    }
}

// A dropped picture is centred where it was dropped, and kept inside the
// inner border however near the edge (or off the page) that was.
TEST(PicturePlacement, ADroppedPictureIsCentredWhereItLandsInsideTheInnerBorder)
{
    CQuindleDoc doc;
    quarterFold(doc);
    struct Case
    {
        const char* name;
        QPoint at;
        CardRect placed;
    };
    const Case cases[] = {
        {"in the middle", QPoint(200, 300), CardRect(150, 275, 250, 325)},
        {"by the right edge", QPoint(470, 300), CardRect(340, 275, 440, 325)},
        {"off the page, top left", QPoint(-40, 10), CardRect(85, 85, 185, 135)},
        {"by the bottom", QPoint(200, 590), CardRect(150, 515, 250, 565)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementPtr added = CardEditing::AddPicture(doc, picture(QSize(100, 50)), c.at);
        EXPECT_EQ(added->GetRect(), c.placed);
        EXPECT_EQ(doc.Selection(), QList<ElementPtr>{added});
    }
    // Too large for the inner border: fitted first, then placed.
    EXPECT_EQ(CardEditing::AddPicture(doc, picture(QSize(710, 200)), QPoint(400, 200))->GetRect(),
              CardRect(85, 150, 440, 250));
}
