#pragma once

#include "elements/CElement.h"
#include "view/ViewMapping.h"

#include <QList>
#include <functional>

class CQuindleDoc;
class QPainter;

// A mouse gesture on the page, from the press to the release: it shows
// exclusive-or outlines while the mouse moves and, on release, makes its one
// change, or on cancel (Esc, right button, lost mouse) none at all.
class TrackerGesture
{
public:
    using MappingSource = std::function<ViewMapping()>;

    virtual ~TrackerGesture() = default;
    virtual void Move(QPoint pixel) = 0;
    // Ends the gesture; true when it changed the card.
    virtual bool Release(QPoint pixel) = 0;
    virtual void Cancel() {}
    // The keys held while the mouse moves (Shift changes how a corner
    // resizes).
    virtual void SetModifiers(Qt::KeyboardModifiers) {}
    // The outlines, drawn over the finished frame (pixels).
    virtual void PaintOverlay(QPainter& painter) const = 0;

    // An outline that inverts what is under it, so it shows on any colour.
    static void XorFrame(QPainter& painter, const PixelRect& rect);
};

// Moves every selected element together. The outlines follow the mouse in
// pixels; at the release, after at least one movement, one undo snapshot is
// pushed and each unlocked element is shifted by the distance moved in card
// units (a locked element takes part but stays).
class MoveGesture : public TrackerGesture
{
public:
    MoveGesture(CQuindleDoc& doc, QList<ElementPtr> elements, QPoint pressPixel, MappingSource mapping);
    void Move(QPoint pixel) override;
    bool Release(QPoint pixel) override;
    void PaintOverlay(QPainter& painter) const override;

private:
    CQuindleDoc& m_doc;
    QList<ElementPtr> m_elements;
    QList<PixelRect> m_saved; // the elements' rectangles in pixels at the press
    QPoint m_press;
    QPoint m_last;
    bool m_moved = false;
    MappingSource m_mapping;
};

// Resizes one element by one of its handles. The rectangle being dragged
// stays in card units; the dragged edges follow the mouse, never past the
// opposite edge and never closer to it than the minimum size. Every release
// pushes an undo snapshot, moved or not; a locked element shows the drag but
// keeps its rectangle.
class HandleGesture : public TrackerGesture
{
public:
    HandleGesture(CQuindleDoc& doc, ElementPtr element, int handle, QPoint pressPixel, MappingSource mapping);
    void Move(QPoint pixel) override;
    bool Release(QPoint pixel) override;
    void PaintOverlay(QPainter& painter) const override;

    void SetModifiers(Qt::KeyboardModifiers modifiers) override { m_modifiers = modifiers; }

    CardRect TrackedRect() const { return m_rect; }
    // The rectangle `start` becomes when `handle` is dragged by `delta`; a
    // corner dragged with `keepRatio` keeps the rectangle's proportions,
    // its opposite corner staying where it is.
    static CardRect Dragged(const CardRect& start, int handle, QPoint delta, bool keepRatio = false);
    // Whether a corner drag keeps the proportions: a picture's unless Shift
    // frees them, any other element's while Shift is held.
    static bool KeepsRatio(const CElement& element, Qt::KeyboardModifiers modifiers);

private:
    CQuindleDoc& m_doc;
    ElementPtr m_element;
    int m_handle;
    CardRect m_start;
    CardRect m_rect;
    QPoint m_pressCard;
    MappingSource m_mapping;
    Qt::KeyboardModifiers m_modifiers;
};

// The rubber band from a press on empty page: a plain outline from the
// press to the mouse. It "ran" when the mouse moved and the band is not
// empty; otherwise the press counts as a click.
class RubberBand : public TrackerGesture
{
public:
    explicit RubberBand(QPoint pressPixel) : m_press(pressPixel), m_current(pressPixel) {}
    void Move(QPoint pixel) override;
    bool Release(QPoint pixel) override;
    void PaintOverlay(QPainter& painter) const override;

    bool Ran() const;
    PixelRect Band() const;
    QPoint Press() const { return m_press; }

private:
    QPoint m_press;
    QPoint m_current;
    bool m_moved = false;
};
