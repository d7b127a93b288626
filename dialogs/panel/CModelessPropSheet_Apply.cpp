// The sheet's copies between an element and its pages. Each kind of page
// has one table of its fields: loading copies every field from the element
// into the pages, applying copies them back into the element, in the
// table's order. A failure part way leaves the element with what was
// written before it; it is logged, and the pages show the element's values
// again.
#include "dialogs/panel/CFontPage.h"
#include "dialogs/panel/CModelessPropSheet.h"
#include "dialogs/panel/CPropLine.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "dialogs/panel/CPropText.h"
#include "elements/CBtImage.h"
#include "document/CQuindleDoc.h"
#include "elements/CLine.h"

#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <utility>

namespace {

// The pages a kind's table fills, as the table sees them.
struct ShapePages
{
    CPropShape* style;
    CPropShapeGeneral* size;
};
struct LinePages
{
    CPropLine* line;
};
struct TextPages
{
    CPropText* text;
    CFontPage* font;
};

// One row of a table: how a value goes from the element to the pages and
// back.
template <class Pages> struct Field
{
    void (*load)(Pages& pages, const CElement& element);
    void (*apply)(const Pages& pages, CElement& element);
};

// A row that copies one page field and one element field as they are.
template <auto Page, auto PageField, auto ElementField, class Pages> constexpr Field<Pages> same()
{
    return {[](Pages& p, const CElement& e) {
                auto& field = (p.*Page)->*PageField;
                field = std::remove_reference_t<decltype(field)>(e.*ElementField);
            },
            [](const Pages& p, CElement& e) {
                auto& field = e.*ElementField;
                field = std::remove_reference_t<decltype(field)>((p.*Page)->*PageField);
            }};
}

ShadowSettings shadowOf(const CElement& e)
{
    ShadowSettings s;
    s.shadowOn = e.m_shadowOn;
    s.shadowColor = qint32(e.m_shadowColor);
    s.shadowOpacity = e.m_shadowOpacity;
    s.shadowOffsetX = e.m_shadowOffsetX;
    s.shadowOffsetY = e.m_shadowOffsetY;
    return s;
}

void writeShadow(CElement& e, const ShadowSettings& s)
{
    e.m_shadowOn = s.shadowOn;
    e.m_shadowColor = ColorRef(s.shadowColor);
    e.m_shadowOpacity = s.shadowOpacity;
    e.m_shadowOffsetX = s.shadowOffsetX;
    e.m_shadowOffsetY = s.shadowOffsetY;
}

// The pages count positions from the page's top-left corner; the element
// keeps them in the card's frame, with the margin left of and above the page.
constexpr int kMargin = CQuindleDoc::kPageMargin;

const CBtImage* pictureOf(const CElement& e)
{
    return e.m_kind == Kind::Picture ? dynamic_cast<const CBtImage*>(&e) : nullptr;
}

// "Style" and "Size && Pos": shapes, curves, freehand lines, pictures.
constexpr Field<ShapePages> kShapeFields[] = {
    same<&ShapePages::style, &CPropShape::m_lineStyle, &CElement::m_lineStyle, ShapePages>(),
    same<&ShapePages::style, &CPropShape::m_lineWidth, &CElement::m_lineWidth, ShapePages>(),
    same<&ShapePages::size, &CPropShapeGeneral::m_rotation, &CElement::m_rotation, ShapePages>(),
    same<&ShapePages::style, &CPropShape::m_lineColor, &CElement::m_lineColor, ShapePages>(),
    same<&ShapePages::style, &CPropShape::m_fillColor, &CElement::m_fillColor, ShapePages>(),
    same<&ShapePages::style, &CPropShape::m_fillColor2, &CElement::m_fillColor2, ShapePages>(),
    same<&ShapePages::style, &CPropShape::m_fillStyle, &CElement::m_fillStyle, ShapePages>(),
    // A picture's two boxes keep its proportions instead of its fill and
    // shadow.
    {[](ShapePages& p, const CElement& e) { p.style->m_noFill = e.m_unfilled; },
     [](const ShapePages& p, CElement& e) {
         if (!pictureOf(e))
             e.m_unfilled = p.style->m_noFill;
     }},
    {[](ShapePages& p, const CElement& e) { p.style->m_shadow = shadowOf(e); },
     [](const ShapePages& p, CElement& e) {
         if (!pictureOf(e))
             writeShadow(e, p.style->m_shadow);
     }},
    same<&ShapePages::style, &CPropShape::m_opacity, &CElement::m_opacity, ShapePages>(),
    same<&ShapePages::size, &CPropShapeGeneral::m_locked, &CElement::m_locked, ShapePages>(),
    {[](ShapePages& p, const CElement& e) {
         const CardRect r = e.GetRect();
         p.size->m_left = r.left - kMargin;
         p.size->m_top = r.top - kMargin;
         p.size->m_width = r.Width();
         p.size->m_height = r.Height();
     },
     [](const ShapePages& p, CElement& e) {
         const CPropShapeGeneral& g = *p.size;
         const CardRect rect = g.CardRectangle();
         // Curves scale their points to the new box; the rest just take it.
         if (e.m_kind == Kind::FreehandLine || e.m_kind == Kind::ClosedCurve)
             e.ResizeTo(rect);
         else
             e.MoveTo(rect);
     }},
    {[](ShapePages& p, const CElement& e) {
         const CBtImage* picture = pictureOf(e);
         p.size->m_pictureSize =
             picture ? CPropShapeGeneral::PictureSizeText(picture->m_pictureWidth, picture->m_pictureHeight)
                     : QString();
         p.style->m_kind = e.m_kind;
     },
     [](const ShapePages&, CElement&) {}},
};

// "Line": straight lines.
constexpr Field<LinePages> kLineFields[] = {
    same<&LinePages::line, &CPropLine::m_lineWidth, &CElement::m_lineWidth, LinePages>(),
    same<&LinePages::line, &CPropLine::m_lineColor, &CElement::m_lineColor, LinePages>(),
    same<&LinePages::line, &CPropLine::m_lineStyle, &CElement::m_lineStyle, LinePages>(),
    {[](LinePages& p, const CElement& e) {
         if (const auto* line = dynamic_cast<const CLine*>(&e))
             p.line->m_direction = line->m_direction;
     },
     [](const LinePages& p, CElement& e) {
         if (auto* line = dynamic_cast<CLine*>(&e))
             line->m_direction = p.line->m_direction;
     }},
    {[](LinePages& p, const CElement& e) { p.line->m_shadow = shadowOf(e); },
     [](const LinePages& p, CElement& e) { writeShadow(e, p.line->m_shadow); }},
    same<&LinePages::line, &CPropLine::m_locked, &CElement::m_locked, LinePages>(),
    same<&LinePages::line, &CPropLine::m_opacity, &CElement::m_opacity, LinePages>(),
    {[](LinePages& p, const CElement& e) {
         const CardRect r = e.GetRect();
         p.line->m_left = r.left - kMargin;
         p.line->m_top = r.top - kMargin;
         p.line->m_right = r.right - kMargin;
         p.line->m_bottom = r.bottom - kMargin;
     },
     // The line takes its edges in order, whatever order the page holds.
     [](const LinePages& p, CElement& e) {
         const CPropLine& l = *p.line;
         e.MoveTo(CardRect(std::min(l.m_left, l.m_right) + kMargin, std::min(l.m_top, l.m_bottom) + kMargin,
                           std::max(l.m_left, l.m_right) + kMargin, std::max(l.m_top, l.m_bottom) + kMargin));
     }},
};

// "Text" and "Font".
constexpr Field<TextPages> kTextFields[] = {
    same<&TextPages::text, &CPropText::m_text, &CElement::m_text, TextPages>(),
    same<&TextPages::text, &CPropText::m_rotation, &CElement::m_rotation, TextPages>(),
    same<&TextPages::text, &CPropText::m_placeVertically, &CElement::m_verticalText, TextPages>(),
    same<&TextPages::text, &CPropText::m_hAlign, &CElement::m_textAlignH, TextPages>(),
    same<&TextPages::text, &CPropText::m_vAlign, &CElement::m_textAlignV, TextPages>(),
    {[](TextPages& p, const CElement& e) { p.text->m_shadow = shadowOf(e); },
     [](const TextPages& p, CElement& e) { writeShadow(e, p.text->m_shadow); }},
    {[](TextPages& p, const CElement& e) { p.font->LoadFont(e.m_font); },
     [](const TextPages& p, CElement& e) { e.m_font = p.font->m_font; }},
    same<&TextPages::font, &CFontPage::m_textColor, &CElement::m_textColor, TextPages>(),
    same<&TextPages::text, &CPropText::m_locked, &CElement::m_locked, TextPages>(),
    {[](TextPages& p, const CElement& e) {
         const CardRect r = e.GetRect();
         p.text->m_left = r.left - kMargin;
         p.text->m_top = r.top - kMargin;
         p.text->m_width = r.Width();
         p.text->m_height = r.Height();
     },
     [](const TextPages& p, CElement& e) {
         const CPropText& t = *p.text;
         e.MoveTo(CardRect(t.m_left + kMargin, t.m_top + kMargin, t.m_left + kMargin + t.m_width,
                           t.m_top + kMargin + t.m_height));
     }},
    same<&TextPages::text, &CPropText::m_opacity, &CElement::m_opacity, TextPages>(),
};

template <class Pages, size_t N>
void loadFields(const Field<Pages> (&fields)[N], Pages pages, const CElement& e)
{
    for (const Field<Pages>& f : fields)
        f.load(pages, e);
}

template <class Pages, size_t N> void applyFields(const Field<Pages> (&fields)[N], Pages pages, CElement& e)
{
    for (const Field<Pages>& f : fields)
        f.apply(pages, e);
}

// Runs one copy; a failure is told in the log with what was being copied.
template <class Body> bool logFailure(const char* what, Body&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        qWarning("Properties panel: %s failed: %s", what, e.what());
    } catch (...) {
        qWarning("Properties panel: %s failed", what);
    }
    return false;
}

} // namespace

void CModelessPropSheet::LoadShapeProperties(const CElement& e)
{
    const LoadingScope loading(*this);
    logFailure("showing a shape", [&] {
        loadFields(kShapeFields, ShapePages{m_shape, m_general}, e);
        m_general->Fill();
        m_shape->Fill();
    });
}

void CModelessPropSheet::ApplyShapeProperties(CElement& e, bool sliderReleased)
{
    const bool done = logFailure("writing a shape", [&] {
        applyFields(kShapeFields, ShapePages{m_shape, m_general}, e);
        auto* picture = e.m_kind == Kind::Picture ? dynamic_cast<CBtImage*>(&e) : nullptr;
        if (!picture)
            return;
        if (sliderReleased)
            picture->ReapplyOpacity();
        // The picture keeps its proportions when one of its boxes says so.
        CPropShape& s = *m_shape;
        CPropShapeGeneral& g = *m_general;
        const qint64 pw = picture->m_pictureWidth;
        const qint64 ph = picture->m_pictureHeight;
        bool kept = false;
        if (s.BasedOnWidth()) {
            if (pw > 0) {
                g.m_height = int(ph * g.m_width / pw);
                kept = true;
            }
        } else if (s.BasedOnHeight() && ph > 0) {
            g.m_width = int(pw * g.m_height / ph);
            kept = true;
        }
        if (kept) {
            e.MoveTo(g.CardRectangle());
            // The page shows the size the picture took.
            g.ShowSize();
        }
    });
    if (!done) {
        LoadShapeProperties(e);
        return;
    }
    const LoadingScope loading(*this);
    m_shape->UpdateData(false);
}

void CModelessPropSheet::LoadLineProperties(const CElement& e)
{
    const LoadingScope loading(*this);
    logFailure("showing a line", [&] {
        loadFields(kLineFields, LinePages{m_line}, e);
        m_line->Fill();
    });
}

void CModelessPropSheet::ApplyLineProperties(CElement& e)
{
    CPropLine& l = *m_line;
    // The page shows the edges in order too, but not while one of them is
    // being typed: "4" on the way to "400" must not trade places with the
    // left edge under the user's fingers. The page orders them once the
    // field is left or Enter is pressed.
    if (!l.IsTypingAnEdge())
        l.OrderEdges();
    if (!logFailure("writing a line", [&] { applyFields(kLineFields, LinePages{m_line}, e); })) {
        LoadLineProperties(e);
        return;
    }
    const LoadingScope loading(*this);
    l.UpdateData(false);
}

void CModelessPropSheet::LoadTextProperties(const CElement& e)
{
    const LoadingScope loading(*this);
    logFailure("showing a text", [&] {
        loadFields(kTextFields, TextPages{m_text, m_font}, e);
        m_text->Fill();
        m_font->Fill();
    });
}

void CModelessPropSheet::ApplyTextProperties(CElement& e)
{
    if (!logFailure("writing a text", [&] { applyFields(kTextFields, TextPages{m_text, m_font}, e); }))
        LoadTextProperties(e);
}
