/*
 * Builds a card document from the entries of one template description. Build walks the entries in
 * order: the card line fixes the fold and section size, a section line chooses where the following
 * elements go, and each element line is checked, placed, filled in and added to the document. The
 * order matters, because m_doc and m_section are shared state that Place, SetCommon and Append
 * read. Positions in a description count from the section's corner, while elements hold page
 * positions, so the page margin is added on the way in and taken off again in fault messages. A
 * fault throws a SourceError and ends the build.
 */
#include "TemplateBuilder.h"

#include "BackgroundMaker.h"
#include "SourceFile.h"
#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "elements/CBkgImage.h"
#include "elements/CBtImage.h"
#include "elements/CLine.h"
#include "elements/CText.h"
#include "elements/ElementFactory.h"
#include "elements/TextBlock.h"
#include "platform/ColorRef.h"
#include "platform/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <map>

namespace {

// A picture gets at most this many pixels per card unit: 150 dots an inch
// prints crisply, and pictures are stored uncompressed in the card.
constexpr double kPixelsPerUnit = 1.5;
// Backgrounds are soft and cover a whole section: less is enough.
constexpr double kBackgroundPixelsPerUnit = 1.0;

// The map is made on the first call and only read afterwards, so builders running side by side can
// share it. Callers compare find() with end() of this same map, which is why a reference is
// returned.
const std::map<QString, int>& FoldNames()
{
    static const std::map<QString, int> folds{
        {QStringLiteral("quarter-side"), FoldQuarterSide}, {QStringLiteral("quarter-top"), FoldQuarterTop},
        {QStringLiteral("half-side"), FoldHalfSide},       {QStringLiteral("half-top"), FoldHalfTop},
        {QStringLiteral("postcard"), FoldPostcard},        {QStringLiteral("note-side"), FoldNoteSide},
        {QStringLiteral("note-top"), FoldNoteTop},
    };
    return folds;
}

// Sizes are in card units of 1/100 inch, so letter is 850 by 1100. The last two are whole sheets
// before folding: 700 by 1000 gives two halves of 5 by 7 inches, and 600 by 800 two of 4 by 6.
const std::map<QString, QSize>& SheetNames()
{
    static const std::map<QString, QSize> sheets{
        {QStringLiteral("letter"), {850, 1100}}, {QStringLiteral("a4"), {827, 1169}},
        {QStringLiteral("a5"), {582, 827}},      {QStringLiteral("5x7"), {700, 1000}},
        {QStringLiteral("4x6"), {600, 800}},
    };
    return sheets;
}

const std::map<QString, quint16>& ShapeNames()
{
    static const std::map<QString, quint16> shapes{
        {QStringLiteral("rect"), Kind::Rectangle},
        {QStringLiteral("roundrect"), Kind::RectRound},
        {QStringLiteral("ellipse"), Kind::Circle},
        {QStringLiteral("diamond"), Kind::Rhombus},
        {QStringLiteral("triangle"), Kind::Triangle},
        {QStringLiteral("heart"), Kind::Heart},
        {QStringLiteral("star"), Kind::Star},
        {QStringLiteral("sun"), Kind::Sun},
        {QStringLiteral("moon"), Kind::Moon},
        {QStringLiteral("explosion"), Kind::Explosion},
        {QStringLiteral("arrow"), Kind::Arrow},
        {QStringLiteral("smile"), Kind::Smile},
        {QStringLiteral("callout-left"), Kind::CalloutBL},
        {QStringLiteral("callout-right"), Kind::CalloutBR},
    };
    return shapes;
}

// The options Place reads. A new one has to be named here too, or CheckOptions rejects it before
// Place sees it.
const QStringList kPlacing{QStringLiteral("rect"), QStringLiteral("x"), QStringLiteral("cx"),
                           QStringLiteral("w"),    QStringLiteral("y"), QStringLiteral("cy"),
                           QStringLiteral("h")};
// The options SetCommon reads; the same holds for a new one.
const QStringList kCommon{QStringLiteral("rotation"), QStringLiteral("opacity"),
                          QStringLiteral("shadow"),   QStringLiteral("shadowalpha"),
                          QStringLiteral("shadowdx"), QStringLiteral("shadowdy")};

// Gives the full list for CheckOptions: an element's own options plus those that every element
// takes.
QStringList Known(QStringList own)
{
    return own + kPlacing + kCommon;
}

// Keeps the alpha of an #aarrggbb colour; color.rgb() would make it opaque.
QRgb Rgb(const QColor& color)
{
    return color.rgba();
}

// Line art in the card's own colour: every pixel takes the colour and keeps
// its alpha, so a black flourish prints in gold.
QImage Tinted(const QImage& picture, const QColor& color)
{
    // In ARGB32 each pixel is one QRgb with its alpha in the top byte and the colour not
    // multiplied by it, so the mask below can swap the colour alone. Writing through scanLine
    // detaches the image, so the caller's picture, which may be shared with the cache, stays as it
    // was. The alpha of the tint itself is not used.
    QImage tinted = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = color.rgb() & 0x00FFFFFF;
    for (int y = 0; y < tinted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x)
            line[x] = (line[x] & 0xFF000000) | rgb;
    }
    return tinted;
}

} // namespace

// The backgrounds are held by reference and must outlive the builder; the folder name is copied.
TemplateBuilder::TemplateBuilder(const QString& contentFolder, const QHash<QString, SourceEntry>& backgrounds)
    : m_contentFolder(contentFolder), m_backgrounds(backgrounds)
{
}

// Defined here because the header only declares CQuindleDoc, and the unique_ptr needs the complete
// type to delete it.
TemplateBuilder::~TemplateBuilder() = default;

std::unique_ptr<CQuindleDoc> TemplateBuilder::Build(const QList<SourceEntry>& entries)
{
    // Each build starts with a fresh document and no section, but the loaded pictures stay in
    // m_pictures for the next one.
    m_doc = std::make_unique<CQuindleDoc>();
    m_section = 0;
    // Without a card line there would be no fold or section size for the later lines to work with.
    // An empty list has no entry to call Fail on, so the error is thrown directly.
    if (entries.isEmpty() || entries.front().keyword != u"card")
        throw SourceError("a template starts with its card line (fold= and sheet=)");
    for (const SourceEntry& entry : entries) {
        if (entry.keyword == u"card") {
            Card(entry);
        } else if (entry.keyword == u"section") {
            Section(entry);
        } else {
            // Section numbers start at 1, so 0 means no section line has come yet.
            if (m_section == 0)
                entry.Fail(QStringLiteral("an element before the first section line"));
            if (entry.keyword == u"text")
                AddText(entry);
            else if (entry.keyword == u"shape")
                AddShape(entry);
            else if (entry.keyword == u"line")
                AddLine(entry);
            else if (entry.keyword == u"picture")
                AddPicture(entry, QStringLiteral("Graphics/") + entry.Word(0) + QStringLiteral(".png"));
            else if (entry.keyword == u"greeting")
                AddPicture(entry, QStringLiteral("Greetings/") + entry.Word(0) + QStringLiteral(".png"));
            else
                entry.Fail(QStringLiteral("unknown keyword '%1'").arg(entry.keyword));
        }
    }
    // A member is not moved on return by itself, so the move is written out. It leaves m_doc null,
    // and the private methods can be used again only after the next Build has made a document.
    return std::move(m_doc);
}

void TemplateBuilder::Card(const SourceEntry& entry)
{
    entry.CheckOptions({QStringLiteral("fold"), QStringLiteral("sheet")});
    const auto fold = FoldNames().find(entry.RequiredText(QStringLiteral("fold")));
    if (fold == FoldNames().end())
        entry.Fail(QStringLiteral("unknown fold '%1'").arg(entry.Text(QStringLiteral("fold"))));
    const auto sheet = SheetNames().find(entry.RequiredText(QStringLiteral("sheet")));
    if (sheet == SheetNames().end())
        entry.Fail(QStringLiteral("unknown sheet '%1'").arg(entry.Text(QStringLiteral("sheet"))));
    // The sheet is divided according to the fold, and only the resulting section size is stored.
    // Section checks its number against this fold, and Place centres elements in this size.
    const QSize section =
        CardLayout::SectionSizeFromSheet(fold->second, sheet->second.width(), sheet->second.height());
    m_doc->SetSectionSize(section.width(), section.height());
    m_doc->SetFoldType(fold->second);
}

void TemplateBuilder::Section(const SourceEntry& entry)
{
    entry.CheckOptions({QStringLiteral("color"), QStringLiteral("background")});
    bool ok = false;
    m_section = entry.Word(0).toInt(&ok);
    // How many sections exist depends on the fold, so the card line must have been handled before.
    // A word that is not a number fails through ok.
    if (!ok || m_section < 1 || m_section > CardLayout::SectionCount(m_doc->FoldType()))
        entry.Fail(QStringLiteral("this card has no section %1").arg(entry.Word(0)));
    // Sections count from 1 but the array from 0. A section without color= is white.
    m_doc->m_background[m_section - 1] = Rgb(entry.Color(QStringLiteral("color"), Qt::white));
    if (entry.Has(QStringLiteral("background"))) {
        const QString name = entry.Text(QStringLiteral("background"));
        if (!m_backgrounds.contains(name))
            entry.Fail(QStringLiteral("no background \"%1\" in the backgrounds' list").arg(name));
        const int w = m_doc->SectionWidth(), h = m_doc->SectionHeight();
        // Drawn for the section's own width and height, so the scaling below changes the
        // resolution and does not distort the motif. At 1.0 pixel per unit, a section of 425 by
        // 550 units stores 425 by 550 pixels.
        const QImage drawn = BackgroundMaker::DrawInProportion(m_backgrounds.value(name), QSize(w, h));
        const QImage picture =
            drawn
                .scaled(QSize(int(w * kBackgroundPixelsPerUnit), int(h * kBackgroundPixelsPerUnit)),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        auto background = std::make_shared<CBkgImage>(picture, w, h);
        background->m_section = m_section;
        const int margin = CQuindleDoc::kPageMargin;
        background->MoveTo(CardRect(margin, margin, margin + w, margin + h));
        // Goes in below the other elements, and not through Append: it covers the section from
        // edge to edge and would fail the border check there.
        m_doc->AddElementAtBottom(background);
    }
}

CardRect TemplateBuilder::Place(const SourceEntry& entry, double aspect) const
{
    const int margin = CQuindleDoc::kPageMargin;
    // rect= takes precedence, and the other placing options are then ignored. There is no size
    // check on this path, so it is the way to give a line no height or no width. Normalized puts
    // swapped edges in order.
    if (entry.Has(QStringLiteral("rect"))) {
        const QList<double> r = entry.Numbers(QStringLiteral("rect"));
        if (r.size() != 4)
            entry.Fail(QStringLiteral("rect= takes left,top,right,bottom"));
        return CardRect(int(r[0]) + margin, int(r[1]) + margin, int(r[2]) + margin, int(r[3]) + margin)
            .Normalized();
    }
    const int sw = m_doc->SectionWidth(), sh = m_doc->SectionHeight();
    // 0 stands for a side that was not given. With an aspect, the missing side follows from the
    // other: a picture of 400 by 200 pixels has aspect 2, so h=220 gives w=440. If both are given
    // they are used as they are, even if that stretches the picture. Text, shapes and lines pass
    // no aspect and need both.
    double w = entry.Number(QStringLiteral("w"), 0), h = entry.Number(QStringLiteral("h"), 0);
    if (aspect > 0 && w <= 0 && h > 0)
        w = h * aspect;
    if (aspect > 0 && h <= 0 && w > 0)
        h = w / aspect;
    if (w <= 0 || h <= 0)
        entry.Fail(QStringLiteral("needs rect= or its size (w= and h=; a picture needs one of them)"));
    // x wins over cx, and with neither the element is centred. For example, cx=212 with w=100
    // starts at 162, and w=360 alone in a section 425 wide starts at 32.5, which rounds to 33
    // below.
    const double x = entry.Has(QStringLiteral("x"))    ? entry.Number(QStringLiteral("x"), 0)
                     : entry.Has(QStringLiteral("cx")) ? entry.Number(QStringLiteral("cx"), 0) - w / 2
                                                       : (sw - w) / 2;
    const double y = entry.Has(QStringLiteral("y"))    ? entry.Number(QStringLiteral("y"), 0)
                     : entry.Has(QStringLiteral("cy")) ? entry.Number(QStringLiteral("cy"), 0) - h / 2
                                                       : (sh - h) / 2;
    const int left = int(std::lround(x)) + margin, top = int(std::lround(y)) + margin;
    // The size is rounded by itself and added to the rounded corner. Rounding the right and bottom
    // edges instead could make equal elements differ by a unit depending on where they stand.
    return CardRect(left, top, left + int(std::lround(w)), top + int(std::lround(h)));
}

void TemplateBuilder::SetCommon(CElement& element, const SourceEntry& entry) const
{
    element.m_section = m_section;
    element.m_rotation = entry.Int(QStringLiteral("rotation"), 0);
    // Clamped before the cast, since a quint8 would wrap 300 round to 44.
    element.m_opacity = quint8(std::clamp(entry.Int(QStringLiteral("opacity"), 255), 0, 255));
    // shadow= both switches the shadow on and gives its colour; the other shadow options have an
    // effect only beside it.
    if (entry.Has(QStringLiteral("shadow"))) {
        element.m_shadowOn = 1;
        element.m_shadowColor = Colors::toColorRef(Rgb(entry.Color(QStringLiteral("shadow"), Qt::gray)));
        element.m_shadowOpacity = std::clamp(entry.Int(QStringLiteral("shadowalpha"), 90), 0, 255);
        element.m_shadowOffsetX = entry.Int(QStringLiteral("shadowdx"), 3);
        element.m_shadowOffsetY = entry.Int(QStringLiteral("shadowdy"), 3);
    }
}

void TemplateBuilder::Append(const SourceEntry& entry, const ElementPtr& element)
{
    // Printing warns about anything outside the dotted inner border, so a
    // design keeps within it (a background picture is the one exception).
    const CardRect inner = m_doc->InnerBorderRect();
    // Edges that lie exactly on the border are allowed.
    const CardRect rect = element->GetRect();
    if (rect.left < inner.left || rect.top < inner.top || rect.right > inner.right ||
        rect.bottom > inner.bottom) {
        // The margin that Place added is taken off, so the message shows the numbers as a designer
        // writes them in the description.
        const int m = CQuindleDoc::kPageMargin;
        entry.Fail(QStringLiteral("reaches outside the printable border (%1,%2,%3,%4 of %5,%6,%7,%8)")
                       .arg(rect.left - m)
                       .arg(rect.top - m)
                       .arg(rect.right - m)
                       .arg(rect.bottom - m)
                       .arg(inner.left - m)
                       .arg(inner.top - m)
                       .arg(inner.right - m)
                       .arg(inner.bottom - m));
    }
    m_doc->AddElement(element);
}

void TemplateBuilder::AddText(const SourceEntry& entry)
{
    entry.CheckOptions(Known({QStringLiteral("font"), QStringLiteral("size"), QStringLiteral("color"),
                              QStringLiteral("align"), QStringLiteral("valign")}));
    const CardRect rect = Place(entry);
    auto text = std::make_shared<CText>(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom));
    SetCommon(*text, entry);
    text->m_text = entry.Word(0);
    // The card's text holds line breaks as \r\n, while the parser delivers a plain \n. This must
    // come before the fit check, which measures m_text.
    text->m_text.replace(u'\n', QStringLiteral("\r\n"));
    const QString face = entry.Text(QStringLiteral("font"), QStringLiteral("Arial"));
    // A face that fontconfig does not know would print in some other font.
    if (face != u"Arial" && face != u"Arial Narrow" && face != u"Times New Roman" &&
        QFontInfo(QFont(face)).family() != face)
        entry.Fail(QStringLiteral("the font '%1' is not installed").arg(face));
    if (face.size() > LogFont::kLongestFaceName)
        entry.Fail(QStringLiteral("a card file keeps at most 31 characters of a font name"));
    text->m_font.faceName = face;
    text->m_font.height = entry.Int(QStringLiteral("size"), 14);
    text->m_font.weight = entry.Flag(QStringLiteral("bold")) ? LogFont::kBold : LogFont::kNormal;
    text->m_font.italic = entry.Flag(QStringLiteral("italic")) ? 1 : 0;
    text->m_font.underline = entry.Flag(QStringLiteral("underline")) ? 1 : 0;
    text->m_textColor = Rgb(entry.Color(QStringLiteral("color"), Qt::black));
    const QString align = entry.Text(QStringLiteral("align"), QStringLiteral("center"));
    // Stored as 0 for left, 1 for centre and 2 for right; anything but left and right counts as
    // centre. The vertical setting below works the same way with top and bottom.
    text->m_textAlignH = align == u"left" ? 0 : align == u"right" ? 2 : 1;
    const QString valign = entry.Text(QStringLiteral("valign"), QStringLiteral("center"));
    text->m_textAlignV = valign == u"top" ? 0 : valign == u"bottom" ? 2 : 1;
    // A box too small for its text shows it cut short with an ellipsis, or
    // clips its letters: a design fault to mend in the description.
    const TextBlock block(text->m_text, text->m_font, QSizeF(rect.Width(), rect.Height()),
                          {text->m_textAlignH, text->m_textAlignV, false});
    // The visible lines are joined with blanks and compared with the whole text, its line breaks
    // turned into blanks too. simplified() evens out the spacing, so wrapping "Happy Birthday"
    // onto two lines is no fault, but a lost word is. The text is compared as a copy because
    // replace() works in place and m_text must keep its breaks.
    QString shown = block.VisibleLines().join(u' ');
    QString whole = text->m_text;
    if (shown.simplified() != whole.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified())
        entry.Fail(QStringLiteral("the text does not fit its box; it shows as \"%1\"").arg(shown));
    if (!block.InkInside(0))
        entry.Fail(QStringLiteral("the letters reach outside the text's box"));
    Append(entry, text);
}

void TemplateBuilder::AddShape(const SourceEntry& entry)
{
    entry.CheckOptions(Known({QStringLiteral("fill"), QStringLiteral("fill2"), QStringLiteral("style"),
                              QStringLiteral("line"), QStringLiteral("width"), QStringLiteral("dash")}));
    const auto kind = ShapeNames().find(entry.Word(0));
    if (kind == ShapeNames().end())
        entry.Fail(QStringLiteral("unknown shape '%1'").arg(entry.Word(0)));
    const CardRect rect = Place(entry);
    // The factory picks the element class for the kind and sets its starting colours, which serve
    // as fallbacks below.
    ElementPtr shape = ElementFactory::CreateForTool(kind->second, QPoint(rect.left, rect.top),
                                                     QPoint(rect.right, rect.bottom));
    SetCommon(*shape, entry);
    // Read as text first, because "none" is not a colour and Color would report it as a fault.
    // Style 0 means no fill; otherwise the style defaults to 1.
    if (entry.Text(QStringLiteral("fill")) == u"none") {
        shape->m_fillStyle = 0;
    } else {
        shape->m_fillColor = Rgb(entry.Color(QStringLiteral("fill"), QColor::fromRgba(shape->m_fillColor)));
        shape->m_fillColor2 =
            Rgb(entry.Color(QStringLiteral("fill2"), QColor::fromRgba(shape->m_fillColor2)));
        shape->m_fillStyle = entry.Int(QStringLiteral("style"), 1);
    }
    // Shapes of a design have no outline unless they ask for one.
    shape->m_lineWidth = entry.Has(QStringLiteral("line")) ? entry.Int(QStringLiteral("width"), 1) : 0;
    shape->m_lineColor = Rgb(entry.Color(QStringLiteral("line"), Qt::black));
    shape->m_lineStyle = entry.Int(QStringLiteral("dash"), 0);
    Append(entry, shape);
}

void TemplateBuilder::AddLine(const SourceEntry& entry)
{
    entry.CheckOptions(Known(
        {QStringLiteral("color"), QStringLiteral("width"), QStringLiteral("dash"), QStringLiteral("dir")}));
    // A level or upright line has to use rect=, as Place refuses a w or h of 0.
    const CardRect rect = Place(entry);
    auto line = std::make_shared<CLine>(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom));
    SetCommon(*line, entry);
    line->m_lineColor = Rgb(entry.Color(QStringLiteral("color"), Qt::black));
    line->m_lineWidth = entry.Int(QStringLiteral("width"), 1);
    line->m_lineStyle = entry.Int(QStringLiteral("dash"), 0);
    // A rectangle of no height is a level line along its top edge.
    line->m_direction = entry.Int(QStringLiteral("dir"), rect.Height() == 0 ? 0 : rect.Width() == 0 ? 1 : 3);
    Append(entry, line);
}

void TemplateBuilder::AddPicture(const SourceEntry& entry, const QString& file)
{
    entry.CheckOptions(
        Known({QStringLiteral("border"), QStringLiteral("borderwidth"), QStringLiteral("tint")}));
    // Loaded before placing, since Place needs the picture's proportions when w or h is left out.
    QImage full = LoadPicture(entry, file);
    if (entry.Has(QStringLiteral("tint")))
        full = Tinted(full, entry.Color(QStringLiteral("tint"), Qt::black));
    // The cast keeps the fraction: 300 by 400 gives 0.75, where whole numbers would give 0. The
    // height cannot be 0 because LoadPicture refuses a null image.
    const CardRect rect = Place(entry, double(full.width()) / full.height());
    // The limit follows from the size on the card: 240 by 220 units allow 360 by 330 pixels. A
    // picture within both limits is stored at its own size and not enlarged; if either side is
    // over, it is scaled to exactly these limits.
    const QSize most(int(rect.Width() * kPixelsPerUnit), int(rect.Height() * kPixelsPerUnit));
    const QImage picture = (full.width() > most.width() || full.height() > most.height()
                                ? full.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                : full)
                               .convertToFormat(QImage::Format_ARGB32);
    auto element = std::make_shared<CBtImage>(QPoint(rect.left, rect.top), picture, INT_MAX, INT_MAX, false);
    // Sets the final rectangle, so the size on the card comes from the description and not from
    // the pixel count.
    element->MoveTo(rect);
    SetCommon(*element, entry);
    // borderwidth= counts only together with border=; without it the element keeps the outline
    // settings it was made with.
    if (entry.Has(QStringLiteral("border"))) {
        element->m_lineColor = Rgb(entry.Color(QStringLiteral("border"), Qt::black));
        element->m_lineWidth = entry.Int(QStringLiteral("borderwidth"), 1);
    }
    Append(entry, element);
}

QImage TemplateBuilder::LoadPicture(const SourceEntry& entry, const QString& file)
{
    const QString path = QDir(m_contentFolder).filePath(file);
    // Cached by full path, so a picture used several times on a card is read from disk once. A
    // failed load throws before the insert, so the cache holds no null images.
    if (!m_pictures.contains(path)) {
        const QImage picture = LoadPictureFile(path);
        if (picture.isNull())
            entry.Fail(QStringLiteral("no picture %1 (is it in the content lists?)").arg(path));
        m_pictures.insert(path, picture);
    }
    // The QImage returned shares its pixels with the cached one until somebody writes to it, so
    // handing it out is cheap and a tint does not reach the cache.
    return m_pictures.value(path);
}
