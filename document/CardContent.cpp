/*
 * Puts ready-made content on a card: greeting pictures, and verses in two messages. The lookups
 * read folders, picture files and strings; InsertGreeting and InsertVerse change the document,
 * each change inside a CardEdit so that the undo snapshot exists before AddElement runs. A verse
 * line goes through SplitVerse to InsertVerse, where a helper copies the look of the section's
 * largest text, measures a box and finds it a place. OccasionFor cuts names into lower-case words
 * and scores how well they match.
 */
#include "document/CardContent.h"

#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "document/CardLayout.h"
#include "document/PicturePlacement.h"
#include "document/TemplateLibrary.h"
#include "document/TextPlacement.h"
#include "elements/CBtImage.h"
#include "elements/CText.h"
#include "elements/TextBlock.h"
#include "picture/CMetaFile.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// The entries keep their dot because IsGreetingPicture cuts the name from its last dot on, dot
// included, and they must be lower case to match the lowered cut.
const QStringList kGreetingExtensions = {
    QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"),
    QStringLiteral(".png"), QStringLiteral(".wmf"), QStringLiteral(".tif"),
};

// The verse's face when the card gives it none: bold Arial.
LogFont plainVerseFont()
{
    LogFont font;
    font.faceName = QStringLiteral("Arial");
    font.weight = LogFont::kBold;
    font.charSet = 0;           // ANSI
    font.pitchAndFamily = 0x20; // Swiss
    return font;
}

// A verse text on `section`, dressed like the section's largest text and
// placed where nothing covers the page.
std::shared_ptr<CText> verseText(const CQuindleDoc& doc, const QString& text, int section)
{
    LogFont font = plainVerseFont();
    QRgb color = CardContent::kVerseColor;
    int alignH = 0;
    int alignV = 0;
    if (const ElementPtr model = TextPlacement::LargestText(doc, section)) {
        font = model->m_font;
        color = model->m_textColor;
        alignH = model->m_textAlignH;
        alignV = model->m_textAlignV;
        // A verse is a paragraph: a script headline gives it its colour and
        // place but not its face, which comes from the card's text face
        // (the section's, else the card's), else the plain one.
        if (TextBlock::IsScriptFace(font.faceName)) {
            ElementPtr face = TextPlacement::LargestText(doc, section, true);
            if (!face)
                face = TextPlacement::LargestText(doc, 0, true);
            font = face ? face->m_font : plainVerseFont();
        }
        font.underline = 0;
        font.strikeOut = 0;
    }
    // Set before FitText measures the text, so that the box fits the verse's size and not the
    // model's.
    font.height = CardContent::kVerseFontHeight;

    const CardRect inside = TextPlacement::InsideBorder(doc);
    CardRect area = TextPlacement::LargestFreeArea(doc, section);
    // A free area 90 wide, for example, is given up for the whole page inside the border. The box
    // may then overlap other elements, which the check on the covered area deals with.
    if (area.Width() < CardContent::kNarrowestVerse)
        area = inside;
    CardRect box = TextPlacement::FitText(text, font, alignH, alignV, area, inside);
    // A section with no room of the verse's size: where it covers the least.
    if (TextPlacement::CoveredArea(doc, section, box) > 0)
        box = TextPlacement::LeastCovered(doc, section, box);

    auto element = std::make_shared<CText>(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
    element->m_font = font;
    element->m_text = text;
    element->m_textColor = color;
    element->m_textAlignH = alignH;
    element->m_textAlignV = alignV;
    element->m_section = section;
    return element;
}

// The words of a name, in lower case, without a possessive "'s".
QStringList nameWords(const QString& name)
{
    QString plain = name.toLower();
    // The curly apostrophe is made straight first, or the next step would miss it. "Valentine's
    // Day" ends as "valentine" and "day", with no lone "s" counted as a word.
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    plain.replace(QStringLiteral("'s"), QString());
    QStringList words;
    QString word;
    // The added blank closes the last word, which would otherwise not reach the list.
    for (const QChar c : plain + QLatin1Char(' ')) {
        if (c.isLetter()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    return words;
}

// 2 for the same word, 1 for words of one stem ("friends", "friendship"),
// else 0.
int wordMatch(const QString& a, const QString& b)
{
    if (a == b)
        return 2;
    // Shorter words match only when equal: "friends" and "friendship" share six letters and score
    // 1, "day" and "days" share three and score 0.
    constexpr int kStem = 5;
    int common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common])
        ++common;
    return common >= kStem ? 1 : 0;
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
    // Names that differ only in letter case compare equal, so their order between themselves is
    // not fixed.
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
    // Checked before the edit opens, so a null picture leaves no undo step and no modified mark.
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
    // Only the first bar splits: "A|B|C" gives "A" and "B|C".
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {};
    return {line.left(bar), line.mid(bar + 1)};
}

QString VerseListText(const QString& line)
{
    // Looked for here as well, because SplitVerse empties a line without a bar and the list would
    // show a bare " / ".
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return line;
    const Verse verse = SplitVerse(line);
    return verse.front + QStringLiteral(" / ") + verse.inside;
}

int OccasionFor(const QString& templatePath, const QStringList& occasions)
{
    const QString name = TemplateLibrary::NameOf(QFileInfo(templatePath).fileName());
    if (name.isEmpty())
        return -1;
    const QStringList words = nameWords(name);
    int best = -1;
    int bestScore = 0;
    int bestPlace = 0;
    for (int i = 0; i < occasions.size(); ++i) {
        const QStringList occasion = nameWords(occasions[i]);
        if (occasion.isEmpty())
            continue;
        int score = 0;
        int place = -1; // where the occasion's first word stands in the name
        for (int w = 0; w < occasion.size(); ++w) {
            int match = 0;
            for (int n = 0; n < words.size(); ++n) {
                const int m = wordMatch(occasion[w], words[n]);
                // Only a better match replaces the one found, so a whole word late in the name
                // displaces an earlier stem match, and equal matches keep the earliest place.
                if (m > match) {
                    match = m;
                    if (w == 0)
                        place = n;
                }
            }
            if (w == 0 && match == 0)
                break;
            score += match;
        }
        if (place < 0)
            continue;
        // For "Valentine Hearts", the occasion "Valentine's Day" scores 2 for its first word and 0
        // for "day", at place 0. A full tie keeps the occasion listed first.
        if (score > bestScore || (score == bestScore && place < bestPlace)) {
            best = i;
            bestScore = score;
            bestPlace = place;
        }
    }
    return best;
}

void InsertVerse(CQuindleDoc& doc, const Verse& verse)
{
    const int insideSection = doc.FoldType() == FoldPostcard ? 2 : 3;
    // Two texts, each its own undo step.
    for (const auto& [text, section] : {std::pair{verse.front, 1}, std::pair{verse.inside, insideSection}}) {
        // Each pass opens its own edit, so the first undo takes away the inside message and the
        // second the front one. A verse thus uses two of the history's five steps.
        CardEdit edit(doc);
        doc.AddElement(verseText(doc, text, section));
        doc.ClearSelection();
        edit.Commit();
    }
}

} // namespace CardContent
