/*
 * Draws a list of card elements onto one or more targets, keeping the list's order so that later
 * elements cover earlier ones. Draw is the loop; DrawSection wraps a single section and placement
 * into a Target for it.
 */
#include "export/SectionDrawing.h"

#include <QPainter>

namespace SectionDrawing {

namespace {

bool reaches(const CElement& e, const CardRect& area)
{
    // Touching edges count as reaching, so an element that ends exactly on the area's border is
    // still drawn.
    const CardRect drawn = e.DrawnBounds().Normalized();
    return drawn.right >= area.left && drawn.left <= area.right && drawn.bottom >= area.top &&
           drawn.top <= area.bottom;
}

} // namespace

void Draw(QPainter& painter, const QList<ElementPtr>& elements, const QList<Target>& targets,
          const Options& options)
{
    // Sections may be drawn on several threads at once: read the shared
    // list without ever detaching it.
    for (const ElementPtr& e : std::as_const(elements)) {
        for (const Target& target : targets) {
            if (e->m_section != target.section)
                continue;
            if (options.area && !reaches(*e, *options.area))
                continue;
            // The area was tested against the element itself, not its turned copy. The copy is
            // made once per target and serves all its placements.
            const ElementPtr placed = target.turned ? target.turned(e) : e;
            for (const Placement& at : target.placements) {
                painter.save();
                placed->DrawPlaced(painter, at);
                painter.restore();
            }
        }
        if (options.afterEach)
            options.afterEach(*e);
    }
}

void DrawSection(QPainter& painter, const QList<ElementPtr>& elements, int section,
                 const Placement& placement, const Options& options)
{
    Target target;
    target.section = section;
    target.placements = {placement};
    Draw(painter, elements, {target}, options);
}

} // namespace SectionDrawing
