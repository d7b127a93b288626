/*
 * Holds the prompt and tooltip of the commands in one hash keyed by command number. The table is
 * filled on the first lookup and only read afterwards, so a text changed here shows up wherever
 * ForCommand is asked for it. The order of the entries has no effect on lookups; the grouping is
 * for readers. A command left out still gets an answer, just one without texts.
 */
#include "resources/StringTable.h"

#include "platform/CommandIds.h"

#include <QHash>

namespace Strings {

namespace {

QHash<int, CommandText> buildTable()
{
    // Literals are decoded as UTF-8, so a text with characters beyond ASCII comes out right only
    // if its bytes in the program are UTF-8 too.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    QHash<int, CommandText> t;
    // Leaving out the third argument gives the command a prompt but no tooltip of its own.
    // Inserting an id that is already present replaces its texts without any warning, so if two
    // Cmd names ever shared a number, the later call would win for both. Keep the ids distinct, or
    // the order of the calls starts to matter.
    const auto add = [&](int id, const char* prompt, const char* tip = "") {
        t.insert(id, {s(prompt), s(tip)});
    };

    // The framework's commands, worded for cards.
    add(Cmd::FileNew, "Create a new Greeting Card", "New");
    add(Cmd::FileOpen, "Open an existing Greeting Card", "Open");
    add(Cmd::FileClose, "Close the Greeting Card", "Close");
    add(Cmd::FileSave, "Save the Greeting Card", "Save");
    add(Cmd::FileSaveAs, "Save the Greeting Card with a new name", "Save As");
    add(Cmd::FilePageSetup, "Change the printing options of the Greeting Card", "Page Setup");
    add(Cmd::FilePrintSetup, "Change the printer and printing options", "Print Setup");
    add(Cmd::FilePrint, "Print the Greeting Card", "Print");
    add(Cmd::FilePrintPreview, "Show the Greeting Card as it will be printed", "Print Preview");
    // Relies on FileMru1 to FileMru4 being consecutive numbers in rising order. The loop labels
    // each number in that range, so a different command numbered inside it would get this text
    // too, unless a later entry replaced it. All of these entries share one general prompt, which
    // does not name the file.
    for (int id = Cmd::FileMru1; id <= Cmd::FileMru4; ++id)
        add(id, "Open this Greeting Card");
    add(Cmd::EditClear, "Delete the selected design elements", "Delete");
    add(Cmd::EditCopy, "Copy the selected design elements to the Clipboard", "Copy");
    add(Cmd::EditCut, "Cut the selected design elements to the Clipboard", "Cut");
    add(Cmd::EditPaste, "Paste design elements from the Clipboard", "Paste");
    add(Cmd::EditSelectAllFramework, "Select all design elements", "Select All");
    add(Cmd::EditUndo, "Undo the last change to the Greeting Card", "Undo");
    add(Cmd::EditRedo, "Redo the previous undo-action", "Redo");
    add(Cmd::WindowArrange, "Arrange the icons of the Greeting Card windows", "Arrange Icons");
    add(Cmd::WindowCascade, "Arrange the Greeting Card windows so they overlap", "Cascade Windows");
    add(Cmd::WindowTile, "Arrange the Greeting Card windows as tiles that do not overlap", "Tile Windows");
    add(Cmd::WindowNew, "Open another window for the Greeting Card", "New Window");
    add(Cmd::About, "Show the program's name, version and copyright", "About");
    add(Cmd::AppExit, "Quit the program; asks to save the Greeting Cards", "Exit");
    add(Cmd::ViewStandardBar, "Show or hide the standard toolbar", "Toggle Toolbar");
    add(Cmd::ViewStatusBar, "Show or hide the status bar", "Toggle Status Bar");
    add(Cmd::FileSendMail, "Send the Greeting Card in an e-mail", "Send In Email");

    // The program's own.
    add(Cmd::Properties, "Open the properties window");
    // The same text is passed twice on purpose of the lookup: a missing tooltip is not filled in
    // from the prompt, so dropping the third argument would leave the command without one.
    add(Cmd::MoveToFront, "Bring selected item to front", "Bring selected item to front");
    add(Cmd::MoveToBack, "Send selected item to back", "Send selected item to back");
    add(Cmd::OneStepFront, "Bring selected item to one step front");
    add(Cmd::OneStepBack, "Send selected item to one step back");
    add(Cmd::Grid, "Show/Hide Grid", "Show/Hide Grid");
    // A different command from EditClear, with its own entry. The Standard toolbar in
    // ToolbarTable.cpp uses this one, so its button finds this prompt and no tooltip here.
    // SelectAll and EditSelectAllFramework are a similar pair: changing the wording of one does
    // not change the other.
    add(Cmd::ClearSelection, "Delete the selected items");
    add(Cmd::DuplicateSelection, "Duplicate the selected items");
    add(Cmd::SelectAll, "Select all items");
    add(Cmd::SelectBackground, "Select a background picture");
    add(Cmd::AlignLeft, "Align selected items to left", "Align Left");
    add(Cmd::AlignRight, "Align selected items to right", "Align Right");
    add(Cmd::AlignCenter, "Align selected items to center", "Align Center");
    add(Cmd::AlignTop, "Align selected items to top", "Align Top");
    add(Cmd::AlignBottom, "Align selected items to bottom", "Align Bottom");
    add(Cmd::AlignMiddle, "Align selected items to middle", "Align Middle");
    add(Cmd::SameWidth, "Make same width");
    add(Cmd::SameHeight, "Make same height");
    add(Cmd::SameSize, "Make same width and height");
    add(Cmd::Options, "Open options Windows");
    add(Cmd::HelpContents, "Open help file");
    add(Cmd::WebSite, "Visit company web site");
    // Each of the seven fixed zoom levels has an entry of its own because the percentage is part
    // of the text. A new level needs its own line here, or its lookup comes back with both texts
    // empty.
    add(Cmd::Zoom50, "Zoom to 50%");
    add(Cmd::Zoom200, "Zoom to 200%");
    add(Cmd::Zoom25, "Zoom to 25%");
    add(Cmd::Zoom75, "Zoom to 75%");
    add(Cmd::Zoom100, "Zoom to 100%");
    add(Cmd::Zoom150, "Zoom to 150%");
    add(Cmd::Zoom300, "Zoom to 300%");
    add(Cmd::ZoomFitPage, "Show the whole page in the window", "Fit Page");
    add(Cmd::ZoomFitWidth, "Fit the page's width to the window", "Fit Width");
    add(Cmd::Lock, "Lock the position of selected items", "Lock Position");
    add(Cmd::Unlock, "Unlock the position of selected items", "Unlock Position");
    add(Cmd::LockAll, "Lock the position of all items", "Lock All");
    add(Cmd::UnlockAll, "Unlock the position of all items", "Unlock All");
    add(Cmd::Bold, "Make selected text bold", "Bold");
    add(Cmd::Italic, "Make selected text Italic", "Italic");
    add(Cmd::Underline, "Underline selected text", "Underline");
    add(Cmd::ZoomIn, "Zoom in", "Zoom in");
    add(Cmd::ZoomOut, "Zoom out", "Zoom out");
    add(Cmd::ViewShapeBars, "Show or hide shapes toolbar");
    add(Cmd::ViewFormatBar, "Show or hide format toolbar");
    add(Cmd::ViewActionsBar, "Show or hide actions toolbar");
    add(Cmd::RemoveBackground, "Remove the  background picture");
    add(Cmd::RotateClockwise, "Rotate 45 Degrees clockwise", "Rotate clockwise");
    add(Cmd::RotateAntiClockwise, "Rotate 45 Degrees anti-clockwise", "Rotate anti-clockwise");
    add(Cmd::Background, "Select a Background", "Select a Background");
    add(Cmd::CenterHorizontally, "Position Horizontally on page", "Position Horizontally on page");
    add(Cmd::CenterVertically, "Position Vertically on page", "Position Vertically on page");
    add(Cmd::CenterBoth, "Position at the center of page", "Position at the center of page");
    // The Tool commands from here on also stand as buttons in the two shape bars of
    // ToolbarTable.cpp. A tool added there needs an entry here as well, or its button finds
    // neither prompt nor tooltip.
    add(Cmd::ToolRectangle, "Draw a Rectangle", "Rectangle");
    add(Cmd::ToolEllipse, "Draw a Circle or Ellipse ", "Circle, Ellipse");
    add(Cmd::ToolDiamond, "Draw a Diamond", "Diamond");
    add(Cmd::ToolRoundRect, "Draw a Round Rectangle", "Round Rectangle");
    add(Cmd::ToolTriangle, "Draw a Triangle", "Triangle");
    add(Cmd::ToolFreehand, "Draw a Freeform Line", "Freeform Line");
    add(Cmd::ToolPointer, "Get Mouse Pointer", "Mouse Pointer");
    add(Cmd::ToolText, "Insert Text", "Text");
    add(Cmd::InsertPicture, "Insert a Picture", "Insert Picture");
    add(Cmd::ToolLine, "Draw a Line", "Line");
    add(Cmd::ToolClosedCurve, "Draw a Closed Curve", "Closed Curve");
    // Separate from RotateClockwise, whose prompt promises 45 degrees; this prompt names no angle.
    add(Cmd::RotateStep, "Rotate clockwise", "Rotate");
    add(Cmd::ToolCalloutLeft, "Draw a Left Callout", "Left Callout");
    add(Cmd::ToolHeart, "Draw a heart shape", "Heart shape");
    add(Cmd::ToolSmile, "Draw a smile", "Smile");
    add(Cmd::ToolStar, "Draw a star", "Star");
    add(Cmd::ToolExplosion, "Draw an explosion shape", "Explosion Shape");
    add(Cmd::ToolMoon, "Draw a Moon", "Moon");
    add(Cmd::ToolArrow, "Draw an arrow", "Arrow");
    add(Cmd::ToolSun, "Draw a Sun", "Sun");
    add(Cmd::ToolCalloutRight, "Draw a Right Callout", "Right Callout");
    add(Cmd::SaveAsImage, "Save the design as an image");
    add(Cmd::ScreenCapture, "Capture any part of screen image and insert",
        "Capture any part of screen image and insert");
    add(Cmd::CheckSpelling, "Check spelling of all your text", "Check spelling");
    return t;
}

} // namespace

// The table is a local static, so it is built once, on the first call, and not during program
// start-up. QHash::value returns a default-made CommandText for an unknown id and adds nothing to
// the table, so callers may ask about any number. The result is a copy, which stays valid however
// long the caller keeps it.
CommandText ForCommand(int id)
{
    static const QHash<int, CommandText> table = buildTable();
    return table.value(id);
}

} // namespace Strings
