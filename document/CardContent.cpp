#include "document/CardContent.h"

#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "document/CardLayout.h"
#include "document/PicturePlacement.h"
#include "elements/CBtImage.h"
#include "elements/CText.h"
#include "picture/CMetaFile.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <algorithm>

namespace {

const QStringList kGreetingExtensions = {
    QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"),
    QStringLiteral(".png"), QStringLiteral(".wmf"), QStringLiteral(".tif"),
};

std::shared_ptr<CText> verseText(const QString& text, int section)
{
    auto element = std::make_shared<CText>(QPoint(CardContent::kVerseLeft, CardContent::kVerseTop),
                                           QPoint(CardContent::kVerseRight, CardContent::kVerseBottom));
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.height = CardContent::kVerseFontHeight;
    font.weight = LogFont::kBold;
    font.charSet = 0;           // ANSI
    font.pitchAndFamily = 0x20; // Swiss
    element->m_font = font;
    element->m_text = text;
    element->m_textColor = CardContent::kVerseColor;
    element->m_section = section;
    return element;
}

} // namespace

namespace CardContent {

QString GreetingsFolder()
{
    return ProgramFile(QStringLiteral("/Greetings"));
}

bool IsGreetingPicture(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && kGreetingExtensions.contains(fileName.mid(dot).toLower());
}

QStringList GreetingNames(const QString& folder)
{
    QStringList names;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Readable);
    for (const QString& f : files) {
        if (IsGreetingPicture(f))
            names.append(f);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QImage LoadGreeting(const QString& path)
{
    if (path.endsWith(QStringLiteral(".wmf"), Qt::CaseInsensitive)) {
        CMetaFile metafile;
        if (!metafile.Load(path))
            return QImage();
        return metafile.Render(metafile.PixelSize(), 0xFFFFFFFF).convertToFormat(QImage::Format_ARGB32);
    }
    return LoadPictureFile(path);
}

ElementPtr InsertGreeting(CQuindleDoc& doc, const QImage& picture)
{
    if (picture.isNull())
        return nullptr;
    // A greeting keeps its own pixels: no key colour is made see-through.
    const std::shared_ptr<CBtImage> element = PicturePlacement::NewPicture(doc, picture, false);

    CardEdit edit(doc);
    doc.AddElement(element);
    doc.SetSelection({element});
    edit.Commit();
    return element;
}

QString VerseFile()
{
    return ProgramFile(QStringLiteral("/verse.dat"));
}

Verse SplitVerse(const QString& line)
{
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {};
    return {line.left(bar), line.mid(bar + 1)};
}

void InsertVerse(CQuindleDoc& doc, const Verse& verse)
{
    const int insideSection = doc.FoldType() == FoldPostcard ? 2 : 3;
    // Two texts, each its own undo step.
    for (const auto& [text, section] : {std::pair{verse.front, 1}, std::pair{verse.inside, insideSection}}) {
        CardEdit edit(doc);
        doc.AddElement(verseText(text, section));
        doc.ClearSelection();
        edit.Commit();
    }
}

} // namespace CardContent
