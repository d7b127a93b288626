#include "elements/TextBlock.h"

#include "elements/LogFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// A point is 100 / 72 card units; at 25 layout pixels per point a layout
// unit is exactly 1 / 18 card unit, and every font size is a whole number of
// pixels, as fonts want.
constexpr int kLayoutPixelsPerPoint = 25;
static_assert(kLayoutPixelsPerPoint * 72 == 100 * TextBlock::kLayoutUnitsPerCardUnit);
// Larger than the font page ever makes (1500 points on a 96 dpi screen).
constexpr int kLargestPoints = 2600;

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

} // namespace

QFont TextBlock::LayoutFont(const LogFont& logFont)
{
    QFont font;
    if (!logFont.faceName.isEmpty())
        font.setFamilies({logFont.faceName});
    font.setStyleHint(QFont::SansSerif);
    const int points = std::clamp(std::abs(logFont.height), 1, kLargestPoints);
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
    QString unified = text;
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
}

TextBlock::~TextBlock() = default;

void TextBlock::Draw(QPainter& painter, const QRectF& box, const QColor& color) const
{
    if (m_lines.empty())
        return;
    painter.save();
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
