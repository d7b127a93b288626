/*
 * Shows the name of the section last given to SetSection. The name is looked up at paint time from
 * the card's current fold type, so a layout change needs no more than an update().
 */
#include "app/CParentView00.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"

#include <QPainter>

CParentView00::CParentView00(CQuindleDoc& doc, QWidget* parent) : QWidget(parent), m_doc(&doc)
{
    // A change of layout can rename the section (a postcard's back is its
    // section 2).
    connect(&doc, &CQuindleDoc::viewsUpdateRequested, this, [this] { update(); });
}

void CParentView00::SetSection(int section)
{
    m_section = section;
    update();
}

QString CParentView00::Text() const
{
    // The QPointer turns null when the card is destroyed; the pane then paints blank.
    if (!m_doc)
        return QString();
    return CardLayout::SectionName(m_doc->FoldType(), m_section);
}

void CParentView00::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, Text());
}
