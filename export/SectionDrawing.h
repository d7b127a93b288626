#pragma once

#include "elements/CElement.h"
#include "elements/Placement.h"

#include <QList>
#include <functional>
#include <optional>

class QPainter;

// The one loop that draws a card's sections: the screen's strips, the
// exported sheets' bands, the printed page and the vector PDF all draw
// through it. Elements go in the card's order (the first at the bottom),
// each through its placed drawing frame with the painter saved around it.
namespace SectionDrawing {

// A section and where it lands on what the painter draws.
struct Target
{
    int section = 1;
    // The places of the section's page: one, or two for a note card's two
    // copies on one sheet. The neutral placement draws it where it is.
    QList<Placement> placements{Placement()};
    // For a section turned into its place on a printed sheet: the turned
    // copy of an element that is drawn instead of it (the card itself is
    // never moved). None draws the elements as they are.
    std::function<ElementPtr(const ElementPtr&)> turned;
};

struct Options
{
    // Only elements that draw something in this rectangle of card units
    // (the part of a section a band of a picture shows).
    std::optional<CardRect> area;
    // Called after each element of the list, drawn here or not (the view
    // draws its page's decorations again after every background picture,
    // whatever its section).
    std::function<void(const CElement&)> afterEach;
};

// Draws `elements` (a card's list) onto the targets: for each element in
// order, every target of its section.
void Draw(QPainter& painter, const QList<ElementPtr>& elements, const QList<Target>& targets,
          const Options& options = {});

// One section drawn as it is, with its page shifted by `placement`.
void DrawSection(QPainter& painter, const QList<ElementPtr>& elements, int section,
                 const Placement& placement, const Options& options = {});

} // namespace SectionDrawing
