#pragma once

#include "elements/CElement.h"
#include "view/ViewMapping.h"

#include <QList>
#include <Qt>
#include <optional>

class CQuindleDoc;
class QPainter;

// The selection tracker: the handles of every selected element, the hit
// tests on them and the cursor over them. Its elements live in the card
// (CQuindleDoc::TrackerElements), so that the card's own operations, undo
// among them, can empty it; this object adds the geometry and the rules.
//
// Handles lie outside the element's rectangle: the rectangle grows by the
// handle size less one, and the squares sit at the grown rectangle's corners
// and side midpoints. The handles always follow the unrotated rectangle.
class CMultiRectTracker
{
public:
    static constexpr int kHandleSize = 5; // pixels
    // How far around its square a handle still takes the mouse, in pixels.
    static constexpr int kHandleGrace = 2;
    // The smallest width and height a handle drag leaves.
    static constexpr int kMinimumSize = 8;

    enum Hit : int
    {
        HitNothing = -1,
        HitTopLeft = 0,
        HitTopRight = 1,
        HitBottomRight = 2,
        HitBottomLeft = 3,
        HitTop = 4,
        HitRight = 5,
        HitBottom = 6,
        HitLeft = 7,
        HitMiddle = 8,
    };

    explicit CMultiRectTracker(CQuindleDoc& doc);

    // Appends the element (also when it is there already) and makes it the
    // last hit element.
    void Add(const ElementPtr& element);
    void RemoveAll();
    const QList<ElementPtr>& Elements() const;
    bool IsEmpty() const { return Elements().isEmpty(); }
    // The element added last, or the one that answered the last hit test.
    ElementPtr LastHit() const { return m_lastHit; }

    // The first element (in the order added) whose handles or rectangle hold
    // the pixel gives its code and becomes the last hit element. A handle is
    // grabbed where it is drawn and kHandleGrace pixels around that, at
    // every zoom.
    int HitTest(QPoint pixel, const ViewMapping& mapping);
    // The cursor over a selected element or its handles; nothing elsewhere.
    std::optional<Qt::CursorShape> CursorAt(QPoint pixel, const ViewMapping& mapping) const;
    // Black handles, red for a locked element, in pixels.
    void Draw(QPainter& painter, const ViewMapping& mapping) const;

    // --- geometry of one rectangle (any unit)
    // Which handles a rectangle of this size shows: the corners always, the
    // middle of the top and bottom edges only when it is wide enough, of the
    // left and right edges only when it is tall enough.
    static bool HasHandle(const CardRect& rect, int handle, int handleSize);
    static CardRect HandleRect(const CardRect& rect, int handle, int handleSize);
    // The hit code of the pixel on an element shown at `pixels` (its card
    // rectangle `card`): a handle, with its grace, or the rectangle itself.
    static int HitTestRect(const CardRect& card, const PixelRect& pixels, QPoint pixel,
                           const ViewMapping& mapping);
    static Qt::CursorShape CursorFor(int hit);

private:
    CQuindleDoc& m_doc;
    ElementPtr m_lastHit;
};
