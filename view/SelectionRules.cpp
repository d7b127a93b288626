/*
 * Decides which elements of the current section a point or a dragged band refers to. The two point
 * functions differ only in the test they hand to contest, which walks the elements from the last
 * to the first and settles overlaps; the band is a plain containment test.
 */
#include "view/SelectionRules.h"

#include "document/CQuindleDoc.h"

namespace {

qint64 area(const CardRect& r)
{
    return qint64(r.Width()) * qint64(r.Height());
}

template <class Accepts> ElementPtr contest(const CQuindleDoc& doc, Accepts accepts)
{
    ElementPtr choice;
    // The start is 467,500 square units; an unfilled element of that area or more is never chosen.
    qint64 choiceArea = qint64(SelectionRules::kStartWidth) * SelectionRules::kStartHeight;
    for (auto it = doc.Elements().crbegin(); it != doc.Elements().crend(); ++it) {
        const ElementPtr& e = *it;
        if (e->m_section != doc.m_currentSection || !accepts(*e))
            continue;
        // Once an unfilled element leads, filled ones below compete by area too: a 200 x 10 line
        // (2,000) keeps its lead over a 300 x 400 photo (120,000).
        if (e->m_unfilled == 0 && !choice)
            return e;
        const qint64 a = area(e->GetRect());
        // Strictly smaller, so on equal areas the upper element stays chosen.
        if (a < choiceArea) {
            choice = e;
            choiceArea = a;
        }
    }
    return choice;
}

} // namespace

namespace SelectionRules {

ElementPtr PickByClick(const CQuindleDoc& doc, QPoint card)
{
    return contest(doc, [card](const CElement& e) {
        return e.m_kind != Kind::Background && e.GetRect().Contains(card);
    });
}

ElementPtr PickUnderPoint(const CQuindleDoc& doc, QPoint card)
{
    return contest(doc, [card](const CElement& e) { return e.HitTest(card) && e.GetRect().Contains(card); });
}

QList<ElementPtr> InBand(const CQuindleDoc& doc, const CardRect& band)
{
    QList<ElementPtr> inside;
    const CardRect b = band.Normalized();
    for (const ElementPtr& e : doc.Elements()) {
        if (e->m_section != doc.m_currentSection)
            continue;
        const CardRect r = e->GetRect();
        // An element that exactly touches the band's edge still counts as inside.
        if (r.left >= b.left && r.top >= b.top && r.right <= b.right && r.bottom <= b.bottom)
            inside.append(e);
    }
    return inside;
}

} // namespace SelectionRules
