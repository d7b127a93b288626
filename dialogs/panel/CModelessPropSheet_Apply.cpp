// The sheet's copies between an element and its pages. Each Apply writes
// the fields in a fixed order; a failure part way leaves the element with
// what was written before it.
#include "dialogs/panel/CFontPage.h"
#include "dialogs/panel/CModelessPropSheet.h"
#include "dialogs/panel/CPropLine.h"
#include "dialogs/panel/CPropShape.h"
#include "dialogs/panel/CPropShapeGeneral.h"
#include "dialogs/panel/CPropText.h"
#include "elements/CBtImage.h"
#include "elements/CLine.h"

#include <algorithm>
#include <utility>

namespace {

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

} // namespace

void CModelessPropSheet::LoadShapeProperties(const CElement& e)
{
    const LoadingScope loading(*this);
    try {
        CPropShape& s = *m_shape;
        CPropShapeGeneral& g = *m_general;
        s.m_lineWidth = e.m_lineWidth;
        g.m_rotation = e.m_rotation;
        s.m_lineColor = e.m_lineColor;
        s.m_fillColor = e.m_fillColor;
        s.m_fillColor2 = e.m_fillColor2;
        s.m_fillStyle = e.m_fillStyle;
        s.m_noFill = e.m_unfilled;
        s.m_shadow = shadowOf(e);
        s.m_opacity = e.m_opacity;
        s.m_lineStyle = e.m_lineStyle;
        const CardRect r = e.GetRect();
        g.m_left = r.left;
        g.m_top = r.top;
        g.m_width = r.Width();
        g.m_height = r.Height();
        g.m_locked = e.m_locked;
        const auto* picture = e.m_kind == Kind::Picture ? dynamic_cast<const CBtImage*>(&e) : nullptr;
        g.m_pictureSize =
            picture ? CPropShapeGeneral::PictureSizeText(picture->m_pictureWidth, picture->m_pictureHeight)
                    : QString();
        s.m_kind = e.m_kind;
        g.Fill();
        s.Fill();
    } catch (...) {
    }
}

void CModelessPropSheet::ApplyShapeProperties(CElement& e, bool sliderReleased)
{
    try {
        CPropShape& s = *m_shape;
        CPropShapeGeneral& g = *m_general;
        auto* picture = e.m_kind == Kind::Picture ? dynamic_cast<CBtImage*>(&e) : nullptr;
        e.m_lineStyle = s.m_lineStyle;
        e.m_lineWidth = s.m_lineWidth;
        e.m_rotation = g.m_rotation;
        e.m_lineColor = s.m_lineColor;
        e.m_fillColor = s.m_fillColor;
        e.m_fillColor2 = s.m_fillColor2;
        e.m_fillStyle = s.m_fillStyle;
        // A picture's two boxes keep its proportions instead.
        if (!picture) {
            e.m_unfilled = s.m_noFill;
            e.m_shadowOn = s.m_shadow.shadowOn;
            writeShadow(e, s.m_shadow);
        }
        e.m_opacity = s.m_opacity;
        if (picture && sliderReleased)
            picture->ReapplyOpacity();
        e.m_locked = g.m_locked;
        const CardRect rect(g.m_left, g.m_top, g.m_left + g.m_width, g.m_top + g.m_height);
        // Curves scale their points to the new box; the rest just take it.
        if (e.m_kind == Kind::FreehandLine || e.m_kind == Kind::ClosedCurve)
            e.ResizeTo(rect);
        else
            e.MoveTo(rect);
        if (picture) {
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
                e.MoveTo(CardRect(g.m_left, g.m_top, g.m_left + g.m_width, g.m_top + g.m_height));
                // The page shows the size the picture took.
                g.ShowSize();
            }
        }
        const LoadingScope loading(*this);
        s.UpdateData(false);
    } catch (...) {
    }
}

void CModelessPropSheet::LoadLineProperties(const CElement& e)
{
    const LoadingScope loading(*this);
    try {
        CPropLine& l = *m_line;
        l.m_lineWidth = e.m_lineWidth;
        l.m_lineColor = e.m_lineColor;
        l.m_lineStyle = e.m_lineStyle;
        if (const auto* line = dynamic_cast<const CLine*>(&e))
            l.m_direction = line->m_direction;
        l.m_shadow = shadowOf(e);
        l.m_locked = e.m_locked;
        l.m_opacity = e.m_opacity;
        const CardRect r = e.GetRect();
        l.m_left = r.left;
        l.m_top = r.top;
        l.m_right = r.right;
        l.m_bottom = r.bottom;
        l.Fill();
    } catch (...) {
    }
}

void CModelessPropSheet::ApplyLineProperties(CElement& e)
{
    CPropLine& l = *m_line;
    e.m_lineWidth = l.m_lineWidth;
    e.m_lineColor = l.m_lineColor;
    e.m_lineStyle = l.m_lineStyle;
    if (auto* line = dynamic_cast<CLine*>(&e))
        line->m_direction = l.m_direction;
    writeShadow(e, l.m_shadow);
    // The line takes its edges in order. The page shows them in order too,
    // but not while one of them is being typed: "4" on the way to "400"
    // must not trade places with the left edge under the user's fingers.
    // The page orders them once the field is left or Enter is pressed.
    if (!l.IsTypingAnEdge())
        l.OrderEdges();
    e.m_locked = l.m_locked;
    e.m_opacity = l.m_opacity;
    try {
        e.MoveTo(CardRect(std::min(l.m_left, l.m_right), std::min(l.m_top, l.m_bottom),
                          std::max(l.m_left, l.m_right), std::max(l.m_top, l.m_bottom)));
        const LoadingScope loading(*this);
        l.UpdateData(false);
    } catch (...) {
    }
}

void CModelessPropSheet::LoadTextProperties(const CElement& e)
{
    const LoadingScope loading(*this);
    try {
        CPropText& t = *m_text;
        t.m_text = e.m_text;
        t.m_rotation = e.m_rotation;
        t.m_hAlign = e.m_textAlignH;
        t.m_vAlign = e.m_textAlignV;
        t.m_placeVertically = e.m_verticalText;
        t.m_opacity = e.m_opacity;
        t.m_shadow = shadowOf(e);
        const CardRect r = e.GetRect();
        t.m_left = r.left;
        t.m_top = r.top;
        t.m_width = r.Width();
        t.m_height = r.Height();
        t.m_locked = e.m_locked;
        m_font->LoadFont(e.m_font);
        m_font->m_textColor = e.m_textColor;
        t.Fill();
        m_font->Fill();
    } catch (...) {
    }
}

void CModelessPropSheet::ApplyTextProperties(CElement& e)
{
    try {
        const CPropText& t = *m_text;
        e.m_text = t.m_text;
        e.m_rotation = t.m_rotation;
        e.m_verticalText = t.m_placeVertically;
        e.m_textAlignH = t.m_hAlign;
        e.m_textAlignV = t.m_vAlign;
        writeShadow(e, t.m_shadow);
        e.m_font = m_font->m_font;
        e.m_textColor = m_font->m_textColor;
        e.m_locked = t.m_locked;
        e.MoveTo(CardRect(t.m_left, t.m_top, t.m_left + t.m_width, t.m_top + t.m_height));
        e.m_opacity = t.m_opacity;
    } catch (...) {
    }
}
