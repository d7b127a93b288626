#pragma once

#include "elements/CElement.h"
#include "picture/EffectParams.h"
#include "platform/ColorRef.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class CQuindleDoc;

// Every edit of a card that the design view, the panel and the commands
// make: each is one transaction (CardEdit: the undo step, the change, the
// modified mark, every view redrawn), and each works on the card alone, so
// it runs and is tested without a window. The view turns the mouse, the
// keyboard and the menus into these calls; what a call changes is what the
// card and its file then hold.
//
// Calls that can find nothing to do return false and change nothing, not
// even the undo history.
namespace CardEditing {

// --- the selection
// Every element of the current section but its background picture,
// selected. No undo step, not modified.
void SelectAll(CQuindleDoc& doc);
// The selection becomes what the tracker holds (the element added last
// first), as a press with the mouse ends.
void SelectTracked(CQuindleDoc& doc);

// --- removing, undoing
// Takes the selected elements off the card, but for the locked ones, which
// are only deselected.
bool DeleteSelection(CQuindleDoc& doc);
bool Undo(CQuindleDoc& doc);
bool Redo(CQuindleDoc& doc);

// --- stacking order (one element selected)
bool MoveToFront(CQuindleDoc& doc);
// Background pictures stay under everything.
bool MoveToBack(CQuindleDoc& doc);
// One place up or down the drawing order; false at the top or the bottom.
bool OneStep(CQuindleDoc& doc, bool front);

// --- locking: not kept in card files, so neither an undo step nor a change
// of the card's file.
enum class LockScope
{
    Selection,
    WholeCard,
};
void SetLocked(CQuindleDoc& doc, LockScope scope, bool locked);

// --- alignment and sizing of two or more selected elements (locked ones too)
enum class Edge
{
    Left,
    Right,
    Center, // the middle of the selection's width
    Top,
    Bottom,
    Middle, // the middle of its height
};
bool Align(CQuindleDoc& doc, Edge edge);
// The width and/or height of the element selected first (the tail of the
// selection) for every selected element.
bool MakeSameSize(CQuindleDoc& doc, bool width, bool height);
// Centres every selected element on the page, across and/or down.
bool CenterOnPage(CQuindleDoc& doc, bool horizontally, bool vertically);

// --- turning and moving
// Adds `step` degrees to every selected element's rotation; only a turn past
// a whole circle wraps (-360 and 360 stay).
bool Rotate(CQuindleDoc& doc, int step);
// Moves every selected element that is not locked by (dx, dy), as long as
// its centre stays on the page.
bool Nudge(CQuindleDoc& doc, int dx, int dy);
// Moves the elements that are not locked by (dx, dy): the end of a drag.
bool MoveElements(CQuindleDoc& doc, const QList<ElementPtr>& elements, int dx, int dy);
// Gives the element a new rectangle (its points follow), unless it is
// locked or the rectangle is the one it has: the end of a handle's drag. The
// drag is an undo step either way.
void ResizeElement(CQuindleDoc& doc, const ElementPtr& element, const CardRect& rect);

// --- text
enum class TextStyle
{
    Bold,
    Italic,
    Underline,
};
// Toggles the style of every selected text (other elements stay as they
// are); false when no text is selected.
bool ToggleTextStyle(CQuindleDoc& doc, TextStyle style);
// The first selected text, if any.
ElementPtr FirstSelectedText(const CQuindleDoc& doc);
// What was typed in place becomes the text's, and the text the only
// selection. False when the text is no longer on the card.
bool SetText(CQuindleDoc& doc, const ElementPtr& text, const QString& typed);

// --- new elements
// An element drawn with a tool, on the current section, selected alone.
void AddDrawnElement(CQuindleDoc& doc, const ElementPtr& element);
// A picture on the current section, placed as PicturePlacement places it
// (centred on the page, or on `centre` where it was dropped), selected
// alone: an inserted photo or clip-art, a screen capture, a dropped file.
// A picture handed over (moved in) is made see-through where it lies
// rather than copied.
std::shared_ptr<CElement> AddPicture(CQuindleDoc& doc, QImage picture,
                                     std::optional<QPoint> centre = std::nullopt);
// The current section's background picture, in place of the one it had.
void SetBackground(CQuindleDoc& doc, const QImage& picture);

// --- the clipboard's three parts
// The selected elements in the card's own element format.
QByteArray CopySelection(const CQuindleDoc& doc);
// What the selected texts say, in the card's drawing order, one text a
// line: what other programs take of a copy. Empty when no text is
// selected.
QString CopySelectionText(const CQuindleDoc& doc);
// Elements in that format, 10 units right and down of where they were
// copied, on the current section and selected. Throws on damaged data, and
// then pastes nothing at all.
void PasteElements(CQuindleDoc& doc, const QByteArray& bytes);
// A text box for plain text; it grows with the text. Not an undo step.
void PasteText(CQuindleDoc& doc, const QString& text);
// A picture, placed as an inserted one is; the selection is emptied.
void PasteImage(CQuindleDoc& doc, const QImage& image);

// --- pictures
// A picture effect on the first selected element, when it is a picture
// (false otherwise). Outside a preview an effect that changes pixels is an
// undo step that keeps every picture's pixels; any effect that changes
// pixels marks the card.
bool ApplyPictureEffect(CQuindleDoc& doc, const EffectParams& params);

// --- the layout
// The fold and sheet the user names for a card whose file lost them
// (CardFile's LayoutLost): the card takes them as they are, and every
// element stays where it is, for it was placed for that layout already (a
// change of layout, CardLayout::ApplyCardLayout, fits the elements to the
// new one instead). The sheet must have passed the custom-size check. Not
// an undo step.
void RestoreLayout(CQuindleDoc& doc, int foldType, int sheetWidth, int sheetHeight);

// --- the shadow of every element
// Every element of every section takes this shadow colour, opacity and
// offsets; whether each casts one stays as it is. Not an undo step.
void SetShadowOfAll(CQuindleDoc& doc, ColorRef color, int opacity, int offsetX, int offsetY);

} // namespace CardEditing
