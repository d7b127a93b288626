#include "elements/TextBlock.h"

#include "elements/LogFont.h"

#include <QCache>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QThreadStorage>
#include <algorithm>
#include <cmath>

namespace {

// A point is 100 / 72 card units; at 25 layout pixels per point a layout
// unit is exactly 1 / 18 card unit, and every font size is a whole number of
// pixels, as fonts want.
constexpr int kLayoutPixelsPerPoint = 25;
static_assert(kLayoutPixelsPerPoint * 72 == 100 * TextBlock::kLayoutUnitsPerCardUnit);
constexpr int kLargestPoints = LogFont::kLargestHeight;

enum class Place
{
    Near,
    Centre,
    Far
};

Place placeOf(int alignment)
{
    switch (alignment) {
    case 1:
        return Place::Centre;
    case 2:
        return Place::Far;
    default:
        return Place::Near;
    }
}

// Laying out and shaping a text costs far more than drawing it, and the
// design view draws every text box on every paint. Blocks are kept by
// everything that shapes them: the text, the drawn font fields, the box size
// and the alignment. Each thread keeps its own, as a layout's fonts belong to
// the thread that made them; a thread's blocks go with it.
struct BlockKey
{
    QString text;
    QString face;
    qint32 points;
    bool bold;
    bool italic;
    bool underline;
    bool strikeOut;
    qreal boxWidth;
    qreal boxHeight;
    int horizontal;
    int vertical;
    bool verticalText;
    bool operator==(const BlockKey&) const = default;
};

size_t qHash(const BlockKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.face, k.points, k.bold, k.italic, k.underline, k.strikeOut, k.boxWidth,
                      k.boxHeight, k.horizontal, k.vertical, k.verticalText);
}

// Cost of a block: one, and one more for every 64 characters.
constexpr int kCachedBlocksCost = 4096;

using BlockCache = QCache<BlockKey, std::shared_ptr<const TextBlock>>;

BlockCache& threadBlocks()
{
    static QThreadStorage<BlockCache*> blocks;
    if (!blocks.hasLocalData())
        blocks.setLocalData(new BlockCache(kCachedBlocksCost));
    return *blocks.localData();
}

// Whether any installed font has a glyph for `c`. Asked once a character
// the layout's own font lacks, and kept; the family that had the last one
// is asked first, as a text's characters tend to come from one script.
bool anyFontHas(char32_t c)
{
    static QMutex mutex;
    static QHash<char32_t, bool> known;
    static QString lastFound;
    const QMutexLocker lock(&mutex);
    if (const auto it = known.constFind(c); it != known.constEnd())
        return it.value();
    QStringList families = QFontDatabase::families();
    if (families.removeOne(lastFound))
        families.prepend(lastFound);
    bool found = false;
    for (const QString& family : std::as_const(families)) {
        if (QRawFont::fromFont(QFont(family)).supportsCharacter(c)) {
            found = true;
            lastFound = family;
            break;
        }
    }
    known.insert(c, found);
    return found;
}

// The text as it can be drawn: a character of a script no installed font
// has becomes U+FFFD (a combining mark is left out). Laid out at the large
// sizes of the layout, such characters have the painter make glyph pictures
// of the font's full pixel size, gigabytes for a large heading, to show an
// empty box at best.
QString drawableText(const QString& text, const QFont& font)
{
    const QRawFont primary = QRawFont::fromFont(font);
    QString drawn;
    drawn.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const qsizetype length = pair ? 2 : 1;
        const QChar::Script script = QChar::script(c);
        const bool shown = script == QChar::Script_Common || script == QChar::Script_Inherited ||
                           script == QChar::Script_Latin || primary.supportsCharacter(c) || anyFontHas(c);
        if (shown)
            drawn += text.mid(i, length);
        else if (!QChar::isMark(c))
            drawn += QChar(QChar::ReplacementCharacter);
        i += length;
    }
    return drawn;
}

} // namespace

bool TextBlock::IsScriptFace(const QString& family)
{
    static const QStringList kScriptFaces = {
        QStringLiteral("Dancing Script"), QStringLiteral("Kaushan Script"), QStringLiteral("Kristi"),
        QStringLiteral("Leckerli One"),   QStringLiteral("Lobster Two"),    QStringLiteral("Lobster"),
        QStringLiteral("Pacifico"),       QStringLiteral("Great Vibes"),    QStringLiteral("Z003"),
    };
    if (family.isEmpty())
        return false;
    if (kScriptFaces.contains(family, Qt::CaseInsensitive))
        return true;
    // OS/2 table: the PANOSE bytes start at offset 32; family kind 3 is
    // "Latin hand written".
    const QByteArray os2 = QRawFont::fromFont(QFont(family)).fontTable("OS/2");
    constexpr int kPanoseFamilyKind = 32;
    return os2.size() > kPanoseFamilyKind && os2.at(kPanoseFamilyKind) == 3;
}

QFont TextBlock::LayoutFont(const LogFont& logFont)
{
    QFont font;
    if (!logFont.faceName.isEmpty())
        font.setFamilies({logFont.faceName});
    font.setStyleHint(QFont::SansSerif);
    // In 64 bits: the height of INT_MIN has no 32-bit magnitude.
    const int points = int(std::clamp<qint64>(std::abs(qint64(logFont.height)), 1, kLargestPoints));
    font.setPixelSize(points * kLayoutPixelsPerPoint);
    font.setWeight(logFont.weight == LogFont::kBold ? QFont::Bold : QFont::Normal);
    font.setItalic(logFont.italic == 1);
    font.setUnderline(logFont.underline == 1);
    font.setStrikeOut(logFont.strikeOut == 1);
    // No hinting: the outlines and advances scale exactly with the page.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TextBlock::TextBlock(const QString& text, const LogFont& logFont, QSizeF box, Alignment alignment)
    : m_font(LayoutFont(logFont)), m_alignment(alignment)
{
    constexpr qreal k = kLayoutUnitsPerCardUnit;
    m_frame = alignment.verticalText ? QSizeF(box.height() * k, box.width() * k)
                                     : QSizeF(box.width() * k, box.height() * k);
    const qreal width = std::max<qreal>(m_frame.width(), 0);

    // Along the lines: the horizontal alignment, or for vertical text the
    // vertical one (top to bottom).
    const Place along = placeOf(alignment.verticalText ? alignment.vertical : alignment.horizontal);
    QTextOption option(along == Place::Centre ? Qt::AlignHCenter
                       : along == Place::Far  ? Qt::AlignRight
                                              : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);

    const QFontMetricsF metrics(m_font);
    const qreal spacing = metrics.lineSpacing();
    // Only whole lines are shown, but always at least the first.
    const int capacity = std::max(1, int(std::floor(m_frame.height() / spacing + 1e-9)));

    // CR LF as typed, or a lone CR or LF, ends a paragraph.
    QString unified = drawableText(text, m_font);
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = unified.split(QLatin1Char('\n'));
    int paragraph = 0;
    bool full = false;
    for (; paragraph < paragraphs.size() && !full; ++paragraph) {
        auto layout = std::make_unique<QTextLayout>(paragraphs[paragraph], m_font);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            if (int(m_lines.size()) == capacity) {
                full = true;
                break;
            }
            line.setPosition(QPointF(0, m_lines.size() * spacing));
            m_lines.push_back({layout.get(), line.lineNumber()});
        }
        layout->endLayout();
        m_layouts.push_back(std::move(layout));
    }

    if (full) {
        // The last line shown stands for the rest of the text: its start and
        // the text's end, with an ellipsis in the middle.
        const Line last = m_lines.back();
        const QTextLine line = last.layout->lineAt(last.index);
        QString rest = last.layout->text().mid(line.textStart());
        for (int p = paragraph; p < paragraphs.size(); ++p)
            rest += QLatin1Char(' ') + paragraphs[p];
        const QString tail = rest.mid(line.textLength());
        if (!tail.trimmed().isEmpty()) {
            const QString elided = metrics.elidedText(rest.simplified(), Qt::ElideMiddle, width);
            auto layout = std::make_unique<QTextLayout>(elided, m_font);
            QTextOption single = option;
            single.setWrapMode(QTextOption::NoWrap);
            layout->setTextOption(single);
            layout->beginLayout();
            QTextLine shortened = layout->createLine();
            shortened.setLineWidth(width);
            shortened.setPosition(line.position());
            layout->endLayout();
            m_lines.back() = {layout.get(), 0};
            m_layouts.push_back(std::move(layout));
        }
    }

    // Across the lines: the vertical alignment, or for vertical text the
    // horizontal one (the first line is the rightmost, so left is far).
    Place across = placeOf(alignment.vertical);
    if (alignment.verticalText) {
        const Place h = placeOf(alignment.horizontal);
        across = h == Place::Near ? Place::Far : h == Place::Far ? Place::Near : Place::Centre;
    }
    const qreal blockHeight = m_lines.size() * spacing;
    if (across == Place::Centre)
        m_blockOffset = (m_frame.height() - blockHeight) / 2;
    else if (across == Place::Far)
        m_blockOffset = m_frame.height() - blockHeight;

    // Where the glyphs' outlines reach, so that drawing can tell whether the
    // box's clip would cut any of them.
    m_decorated = m_font.underline() || m_font.strikeOut();
    for (const Line& line : m_lines) {
        for (const QGlyphRun& run : line.layout->lineAt(line.index).glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                m_ink |= raw.boundingRect(glyphs[i]).translated(positions[i]);
        }
    }
    m_ink.translate(0, m_blockOffset);
}

bool TextBlock::InkInside(qreal margin) const
{
    if (m_decorated)
        return false;
    if (m_ink.isNull())
        return true;
    const qreal m = margin * kLayoutUnitsPerCardUnit;
    return QRectF(QPointF(0, 0), m_frame).adjusted(m, m, -m, -m).contains(m_ink);
}

TextBlock::~TextBlock() = default;

std::shared_ptr<const TextBlock> TextBlock::Cached(const QString& text, const LogFont& font, QSizeF box,
                                                   Alignment alignment)
{
    BlockKey key{text,
                 font.faceName,
                 font.height,
                 font.weight == LogFont::kBold,
                 font.italic == 1,
                 font.underline == 1,
                 font.strikeOut == 1,
                 box.width(),
                 box.height(),
                 alignment.horizontal,
                 alignment.vertical,
                 alignment.verticalText};
    BlockCache& cache = threadBlocks();
    if (const auto* hit = cache.object(key))
        return *hit;
    auto block = std::make_shared<const TextBlock>(text, font, box, alignment);
    const qsizetype cost = 1 + text.size() / 64;
    cache.insert(std::move(key), new std::shared_ptr<const TextBlock>(block), cost);
    return block;
}

void TextBlock::Draw(QPainter& painter, const QRectF& box, const QColor& color) const
{
    if (m_lines.empty())
        return;
    // Every pixel of the text lies within the box (clipped or not); a box
    // wholly off the device leaves nothing to draw.
    const QPaintDevice* device = painter.device();
    const QRectF onDevice = painter.deviceTransform().mapRect(box).adjusted(-2, -2, 2, 2);
    if (device && !onDevice.intersects(QRectF(0, 0, device->width(), device->height())))
        return;
    painter.save();
    // Clipping to a turned box costs more than drawing the text; it only
    // matters when a glyph comes within reach of the box's edges. Two device
    // pixels, as card units, keep every smoothed edge pixel well inside.
    bool invertible = false;
    const QTransform toCard = painter.deviceTransform().inverted(&invertible);
    const qreal pixel =
        std::hypot(std::hypot(toCard.m11(), toCard.m12()), std::hypot(toCard.m21(), toCard.m22()));
    if (!invertible || !InkInside(2 * pixel))
        painter.setClipRect(box, Qt::IntersectClip);
    if (m_alignment.verticalText) {
        // Turned a quarter clockwise: lines run down, the next one to the left.
        painter.translate(box.topRight());
        painter.rotate(90);
    } else {
        painter.translate(box.topLeft());
    }
    painter.scale(1.0 / kLayoutUnitsPerCardUnit, 1.0 / kLayoutUnitsPerCardUnit);
    painter.setPen(color);
    for (const Line& line : m_lines)
        line.layout->lineAt(line.index).draw(&painter, QPointF(0, m_blockOffset));
    painter.restore();
}

QStringList TextBlock::VisibleLines() const
{
    QStringList lines;
    for (const Line& line : m_lines) {
        const QTextLine l = line.layout->lineAt(line.index);
        lines.append(line.layout->text().mid(l.textStart(), l.textLength()));
    }
    return lines;
}
