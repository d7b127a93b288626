/*
 * Checks the JPEG saved beside a card template: how its path comes from the template's, which part
 * of the card it shows and at what scale, and that a failed write leaves no file. The tests that
 * write judge the result by what is on disk.
 */
#include "export/TemplatePreview.h"
#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "elements/CRectangle.h"

#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

TEST(TemplatePreview, PreviewFileIsTheTemplatesOwnNameWithJpg)
{
    // Only the last suffix is swapped, whatever its case, so Party.final.mrtt keeps its inner dot,
    // and the dot in the folder t.d is not taken for a suffix.
    struct Case
    {
        const char* templatePath;
        const char* preview;
    } cases[] = {
        {"/t/Birthday.mrtt", "/t/Birthday.jpg"}, {"/t/Party.final.mrtt", "/t/Party.final.jpg"},
        {"/t/Old.MRTT", "/t/Old.jpg"},           {"/t.d/Plain", "/t.d/Plain.jpg"},
        {"/t/other.mrtc", "/t/other.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplatePreview::PathFor(QString::fromUtf8(c.templatePath)), QString::fromUtf8(c.preview))
            << c.templatePath;
}

TEST(TemplatePreview, FrontSectionAloneAtHalfScaleAsJpeg)
{
    CQuindleDoc doc;
    doc.m_background[0] = 0xFF00FF00; // a green front
    doc.m_background[1] = 0xFFFF0000;
    // A black block on the front at (100, 100)-(300, 300) card units, and one
    // on the inside that must not show.
    auto front = std::make_shared<CRectangle>(QPoint(150, 150), QPoint(350, 350));
    front->m_fillColor = 0xFF000000;
    front->m_section = 1;
    doc.AddElement(front);
    // With the 50 unit offset taken off, this spans 0 to 425 by 0 to 550, so it lies over the
    // pixels sampled below.
    auto inside = std::make_shared<CRectangle>(QPoint(50, 50), QPoint(475, 600));
    inside->m_section = 2;
    doc.AddElement(inside);

    const QString folder = TestSupport::FreshFolder(QStringLiteral("template-preview"));
    const QString path = folder + QStringLiteral("/Spring.mrtt");
    ASSERT_TRUE(TemplatePreview::Write(doc, path).done());

    QImageReader reader(folder + QStringLiteral("/Spring.jpg"));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage preview = reader.read();
    ASSERT_EQ(preview.size(), QSize(212, 275));
    // JPEG is lossy, so each channel may be off by up to 23.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
               std::abs(qBlue(a) - qBlue(b)) < 24;
    };
    // At half scale the block covers 50 to 150 both ways: (100, 100) is its centre, and the other
    // two samples lie outside it.
    EXPECT_TRUE(near(preview.pixel(20, 20), 0xFF00FF00));   // the front's own colour
    EXPECT_TRUE(near(preview.pixel(100, 100), 0xFF000000)); // the block, at half its card position
    EXPECT_TRUE(near(preview.pixel(190, 250), 0xFF00FF00)); // below and right of it
}

TEST(TemplatePreview, UnwritableFolderFailsAndLeavesNoFile)
{
    CQuindleDoc doc;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("template-preview-missing"));
    EXPECT_FALSE(TemplatePreview::Write(doc, folder + QStringLiteral("/no/such/folder/Spring.mrtt")).done());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/no/such/folder/Spring.jpg")));
}
