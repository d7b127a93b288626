#include "document/CardSnapshot.h"

#include "document/CQuindleDoc.h"

CardSnapshot CardSnapshot::Of(const CQuindleDoc& doc)
{
    CardSnapshot s;
    s.elements.reserve(doc.m_elements.size());
    for (const ElementPtr& e : doc.m_elements)
        s.elements.append(e->Clone());
    s.background = doc.m_background;
    s.sectionWidth = doc.SectionWidth();
    s.sectionHeight = doc.SectionHeight();
    s.foldType = doc.FoldType();
    return s;
}
