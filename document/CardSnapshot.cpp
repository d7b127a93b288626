/*
 * Fills a snapshot from a card, cloning each element instead of sharing its pointer, and copying
 * the colours, sizes and fold type by value.
 */
#include "document/CardSnapshot.h"

#include "document/CQuindleDoc.h"

CardSnapshot CardSnapshot::Of(const CQuindleDoc& doc)
{
    CardSnapshot s;
    s.elements.reserve(doc.Elements().size());
    for (const ElementPtr& e : doc.Elements())
        s.elements.append(e->Clone());
    s.background = doc.m_background;
    s.sectionWidth = doc.SectionWidth();
    s.sectionHeight = doc.SectionHeight();
    s.foldType = doc.FoldType();
    return s;
}
