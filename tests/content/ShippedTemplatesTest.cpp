// The shipped templates, opened the way the new-card step opens them: each
// reads without a message, writes back to the very same bytes, covers every
// section, prints without the border warning and exports cleanly; together
// they offer every fold type.
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "document/CardLayout.h"
#include "elements/CBtImage.h"
#include "elements/CText.h"
#include "elements/TextBlock.h"
#include "export/CardExport.h"
#include "export/FoldImposition.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrompt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList TemplateFiles()
{
    const QDir folder(ProgramFile(QStringLiteral("/Templates")));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.mrtt")}, QDir::Files, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}

// The faces fontconfig maps the Windows names onto.
bool FontResolves(const QString& face)
{
    static const QSet<QString> mapped{QStringLiteral("Arial"), QStringLiteral("Arial Narrow"),
                                      QStringLiteral("Times New Roman")};
    return mapped.contains(face) || QFontInfo(QFont(face)).family() == face;
}

} // namespace

TEST(ShippedTemplates, EnoughOfThemInEveryFold)
{
    const QStringList files = TemplateFiles();
    ASSERT_GE(files.size(), 24);
    QSet<int> folds;
    for (const QString& file : files) {
        CQuindleDoc doc;
        ASSERT_TRUE(CardFile::Read(file, doc).done()) << file.toStdString();
        folds.insert(doc.FoldType());
    }
    for (int fold = 0; fold < CardLayout::kFoldTypeCount; ++fold)
        EXPECT_TRUE(folds.contains(fold)) << "no template of fold type " << fold;
}

TEST(ShippedTemplates, EachOpensSavesBackUnchangedAndIsDesignedThroughout)
{
    for (const QString& file : TemplateFiles()) {
        SCOPED_TRACE(file.toStdString());
        RecordingPrompt prompt;
        CQuindleDoc doc;
        const FileOutcome read = CardFile::Read(file, doc);
        Prompt::tell(CardFile::Messages(read));
        ASSERT_TRUE(read.done());
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();

        QFile original(file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        QBuffer again;
        again.open(QIODevice::WriteOnly);
        CardFile::WriteStream(again, doc);
        EXPECT_TRUE(again.data() == original.readAll()) << "the card writer gives other bytes";

        // Front art, a message inside, a line on the back: no section is left
        // blank. The message goes where the verse dialog puts it: "Inside 2"
        // of a folded card, the back of a postcard.
        const int sections = CardLayout::SectionCount(doc.FoldType());
        const int message = doc.FoldType() == FoldPostcard ? 2 : 3;
        QList<int> perSection(sections + 1, 0);
        bool frontPicture = false, messageText = false, backText = false;
        for (const ElementPtr& e : doc.Elements()) {
            ASSERT_GE(e->m_section, 1);
            ASSERT_LE(e->m_section, sections);
            ++perSection[e->m_section];
            frontPicture |= e->m_section == 1 && e->m_kind == Kind::Picture;
            if (e->m_kind == Kind::Text) {
                EXPECT_FALSE(e->m_text.trimmed().isEmpty());
                EXPECT_TRUE(FontResolves(e->m_font.faceName)) << e->m_font.faceName.toStdString();
                messageText |= e->m_section == message;
                backText |= e->m_section == sections;
            }
        }
        for (int s = 1; s <= sections; ++s)
            EXPECT_GE(perSection[s], 2) << "section " << s << " is all but empty";
        EXPECT_TRUE(frontPicture);
        EXPECT_TRUE(messageText);
        EXPECT_TRUE(backText);
        // Printing warns about anything outside the dotted border; a shipped
        // design must not start with that warning.
        EXPECT_FALSE(FoldImposition::CrossesInnerBorder(doc));
    }
}

TEST(ShippedTemplates, PreviewsShowTheFrontAtHalfScale)
{
    for (const QString& file : TemplateFiles()) {
        SCOPED_TRACE(file.toStdString());
        CQuindleDoc doc;
        ASSERT_TRUE(CardFile::Read(file, doc).done());
        QString previewPath = file;
        previewPath.replace(QStringLiteral(".mrtt"), QStringLiteral(".jpg"));
        const QImage preview = LoadPictureFile(previewPath);
        ASSERT_FALSE(preview.isNull());
        EXPECT_EQ(preview.size(), QSize(doc.SectionWidth() / 2, doc.SectionHeight() / 2));
    }
}

TEST(ShippedTemplates, EachExportsWithoutAMessage)
{
    QTemporaryDir out;
    for (const QString& file : TemplateFiles()) {
        SCOPED_TRACE(file.toStdString());
        CQuindleDoc doc;
        ASSERT_TRUE(CardFile::Read(file, doc).done());
        RecordingPrompt prompt;
        doc.PrepareForDrawing();
        const QString path = out.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".png"));
        const CardExport::Options sections{.output = CardExport::Options::Output::SectionPictures,
                                           .factor = 0.5f};
        const FileOutcome written = CardExport::Export(doc, path, sections);
        Prompt::tell(CardExport::Messages(written, path, sections.output));
        EXPECT_TRUE(written.done());
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'\n').toStdString();
    }
}

// Most of the world prints on A4, the rest on Letter: a template chosen in its
// own fold on either sheet shows every one of its texts whole. The new-card
// step scales the boxes to the sheet but keeps the font sizes, so a box
// designed without room to spare cuts its text short on the other sheet.
TEST(ShippedTemplates, TextsStayWholeOnLetterAndA4)
{
    const struct
    {
        const char* name;
        int width, height;
    } sheets[] = {{"Letter", 850, 1100}, {"A4", 827, 1169}};
    for (const QString& file : TemplateFiles()) {
        for (const auto& sheet : sheets) {
            SCOPED_TRACE(file.toStdString() + " on " + sheet.name);
            CQuindleDoc doc;
            ASSERT_TRUE(CardFile::Read(file, doc).done());
            CardLayout::ApplyCardLayout(doc, doc.FoldType(), sheet.width, sheet.height);
            for (const ElementPtr& e : doc.Elements()) {
                if (!dynamic_cast<const CText*>(e.get()) || e->m_text.isEmpty())
                    continue;
                const CardRect r = e->GetRect();
                const TextBlock block(e->m_text, e->m_font, QSizeF(r.Width(), r.Height()),
                                      {e->m_textAlignH, e->m_textAlignV, e->m_verticalText != 0});
                QString whole = e->m_text;
                whole.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
                EXPECT_EQ(block.VisibleLines().join(u' ').simplified().toStdString(),
                          whole.simplified().toStdString());
            }
        }
    }
}
