#include "../common/TestSupport.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CRectangle.h"
#include "export/CardExport.h"
#include "export/PictureWriter.h"
#include "platform/RecordingPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

void addShape(CQuindleDoc& doc, int section)
{
    auto r = std::make_shared<CRectangle>(QPoint(100, 100), QPoint(200, 200));
    r->m_section = section;
    doc.m_elements.append(r);
}

} // namespace

TEST(CardExport, QuarterFoldWritesOneSheetAndSaysWhere)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-1"));
    CQuindleDoc doc;
    addShape(doc, 1);
    const QString path = folder + QStringLiteral("/card.png");
    EXPECT_EQ(CardExport::ExportSheets(doc, path, 1.0f, true, true), CardExport::Outcome::Written);
    EXPECT_EQ(QImageReader(path).size(), QSize(850, 1100));
    EXPECT_EQ(prompt.texts(), QStringList{CardExport::kImageWrittenText + QDir::toNativeSeparators(path)});
}

TEST(CardExport, TwoSheetsAreNumberedAndAKeptFileDoesNotStopTheOther)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-2"));
    CQuindleDoc doc;
    doc.SetFoldType(FoldHalfSide);
    const QString path = folder + QStringLiteral("/card.jpg");
    QFile old(folder + QStringLiteral("/card1.jpg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();

    prompt.answerNext(Prompt::Answer::No); // keep card1.jpg
    EXPECT_EQ(CardExport::ExportSheets(doc, path, 1.0f, true, true), CardExport::Outcome::Declined);
    QFile kept(folder + QStringLiteral("/card1.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    EXPECT_EQ(QImageReader(folder + QStringLiteral("/card2.jpg")).format(), QByteArray("jpeg"));
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_EQ(prompt.texts()[1], CardExport::kImagesWrittenText + QDir::toNativeSeparators(folder));
}

TEST(CardExport, NoSuccessAfterAFailedSave)
{
    RecordingPrompt prompt;
    CQuindleDoc doc;
    const QString path = QStringLiteral("/nonexistent-folder-for-tests/card.png");
    EXPECT_EQ(CardExport::ExportSheets(doc, path, 1.0f, true, true), CardExport::Outcome::Failed);
    EXPECT_EQ(prompt.texts(),
              QStringList{PictureWriter::FailedText(QStringLiteral("No such file or directory"))});
}

TEST(CardExport, SectionPicturesAreUprightAndNumbered)
{
    RecordingPrompt prompt;
    const QString folder = TestSupport::FreshFolder(QStringLiteral("card-export-3"));
    for (int fold : {FoldQuarterSide, FoldPostcard}) {
        CQuindleDoc doc;
        doc.SetFoldType(fold);
        const QString path = folder + QStringLiteral("/party%1.jpg").arg(fold);
        EXPECT_EQ(CardExport::WriteSectionPictures(doc, path, 1.0f, false, false), CardExport::Outcome::Written);
        const int count = fold == FoldPostcard ? 2 : 4;
        for (int s = 1; s <= 4; ++s) {
            const QString file = folder + QStringLiteral("/party%1%2.jpg").arg(fold).arg(s);
            EXPECT_EQ(QFileInfo::exists(file), s <= count) << file.toStdString();
        }
        EXPECT_EQ(QImageReader(folder + QStringLiteral("/party") + QString::number(fold) + QStringLiteral("1.jpg")).size(), QSize(425, 550));
    }
    EXPECT_TRUE(prompt.shown().isEmpty());
}
