/*
 * Describes the program's menus as nested lists of items: commands with a text and a number,
 * popups with items of their own, and separators. Resource hands the lists out by menu number: a
 * menu bar without a card, one with a card, and two context menus. The builders run once, on the
 * first call of Resource, and the two menu bars share small helpers for the parts they have in
 * common. Nothing is shown or carried out here; the command numbers are what ties an entry to its
 * action and to its keys in Accelerators::Table.
 */
#include "resources/MenuTable.h"

#include "platform/CommandIds.h"

namespace {

using M = MenuItem;

// Both View menus fill their Toolbars popup from here, so a toolbar added to this list appears
// with and without a card. Each call returns a new list, which the calling menu then holds as its
// own.
QList<MenuItem> toolbarsPopupItems()
{
    // The letters in use are S, H, F and A. A further entry needs another one, since a letter that
    // occurs twice in a menu no longer picks its entry with one key press.
    return {
        M::Command(QStringLiteral("&Standard"), Cmd::ViewStandardBar),
        M::Command(QStringLiteral("S&hapes"), Cmd::ViewShapeBars),
        M::Command(QStringLiteral("&Formatting"), Cmd::ViewFormatBar),
        M::Command(QStringLiteral("&Actions"), Cmd::ViewActionsBar),
    };
}

// Returns the whole popup with its title, whereas toolbarsPopupItems returns the entries alone.
// Both menu bars put it last, so Help keeps its place at the end when a card is opened or closed.
MenuItem helpPopup()
{
    // The part of a text behind the tab only shows a key. The key itself is bound to
    // Cmd::HelpContents in Accelerators::Table, so changing it means changing both places.
    return M::Popup(QStringLiteral("&Help"),
                    {
                        M::Command(QStringLiteral("&Open Help Contents\tF1"), Cmd::HelpContents),
                        M::Command(QStringLiteral("Quenlow &Systems online"), Cmd::WebSite),
                        M::Separator(),
                        M::Command(QStringLiteral("&About Mirthel"), Cmd::About),
                    });
}

// While no file is recorded the first entry reads "Recent File" and is grayed;
// the frame adds the further entries of the list behind it.
MenuItem recentFileItem()
{
    // Both File menus set this entry between two separators, so names added directly behind it
    // stay in a group of their own above Exit. Settings::RecentFiles gives at most four names, so
    // with a full list three more entries belong behind this one.
    return M::Command(QStringLiteral("Recent File"), Cmd::FileMru1);
}

// The reduced menu bar that Resource returns for kNoCard. Commands for saving, exporting and
// printing a card are left out altogether, not listed and grayed, and there are no Edit, Insert,
// Tools or window popups. Print setup is the one printing command that stays.
QList<MenuItem> menuNoCard()
{
    // Each command here carries the same number as its twin in menuCard, so one handler can serve
    // both. Only the toolbars, the recent-file entry and Help come from shared helpers; the other
    // entries are written out twice, and a change to one of them has to be made in menuCard too.
    return {
        M::Popup(QStringLiteral("&File"),
                 {
                     M::Command(QStringLiteral("&New\tCtrl+N"), Cmd::FileNew),
                     M::Command(QStringLiteral("&Open...\tCtrl+O"), Cmd::FileOpen),
                     M::Separator(),
                     M::Command(QStringLiteral("P&rint Setup..."), Cmd::FilePrintSetup),
                     M::Separator(),
                     recentFileItem(),
                     M::Separator(),
                     M::Command(QStringLiteral("E&xit"), Cmd::AppExit),
                 }),
        M::Popup(QStringLiteral("&View"),
                 {
                     M::Popup(QStringLiteral("&Toolbars"), toolbarsPopupItems()),
                     M::Command(QStringLiteral("&Status Bar"), Cmd::ViewStatusBar),
                 }),
        helpPopup(),
    };
}

// The full menu bar that Resource returns for kCard. It contains the commands of menuNoCard in the
// same order, with the card's own commands set between them. Popups go two levels deep at most, as
// in Tools, Rotate, Clockwise. Some commands can also be reached from a context menu:
// Cmd::MoveToFront stands in Tools and in menuElementContext, so the number tells which command
// was chosen but not from which menu.
QList<MenuItem> menuCard()
{
    // A doubled ampersand shows as one: "&Same Width && Height" reads "Same Width & Height", with
    // S as its letter. The keys behind the tabs are written by hand and not in one form, such as
    // "Ctrl + I" and "Ctrl+ -", so they are for reading and not for parsing. Del and Ctrl+A are
    // named here but have no entry in Accelerators::Table. The window popup takes its title from
    // Menus::kWindowPopup, so code that compares with that constant still finds it after the text
    // is changed.
    return {
        M::Popup(QStringLiteral("&File"),
                 {
                     M::Command(QStringLiteral("&New\tCtrl+N"), Cmd::FileNew),
                     M::Command(QStringLiteral("&Open...\tCtrl+O"), Cmd::FileOpen),
                     M::Command(QStringLiteral("&Close"), Cmd::FileClose),
                     M::Separator(),
                     M::Command(QStringLiteral("&Save\tCtrl+S"), Cmd::FileSave),
                     M::Command(QStringLiteral("Save &As..."), Cmd::FileSaveAs),
                     M::Popup(QStringLiteral("Save As &Image"),
                              {
                                  M::Command(QStringLiteral("Single Printable Image...\tCtrl + I"),
                                             Cmd::SaveAsImage),
                                  M::Command(QStringLiteral("Separate Images per Section..."),
                                             Cmd::SaveImagesPerSection),
                              }),
                     M::Command(QStringLiteral("Save As A Webpage..."), Cmd::SaveAsWebPage),
                     M::Command(QStringLiteral("Expor&t As PDF..."), Cmd::ExportPdf),
                     M::Separator(),
                     M::Command(QStringLiteral("Save as &Template..."), Cmd::SaveAsTemplate),
                     M::Separator(),
                     M::Command(QStringLiteral("Send In &Email..."), Cmd::FileSendMail),
                     M::Separator(),
                     M::Command(QStringLiteral("&Print...\tCtrl+P"), Cmd::FilePrint),
                     M::Command(QStringLiteral("Print Pre&view..."), Cmd::FilePrintPreview),
                     M::Command(QStringLiteral("P&rint Setup..."), Cmd::FilePrintSetup),
                     M::Separator(),
                     recentFileItem(),
                     M::Separator(),
                     M::Command(QStringLiteral("E&xit"), Cmd::AppExit),
                 }),
        M::Popup(QStringLiteral("&Edit"),
                 {
                     M::Command(QStringLiteral("&Undo"), Cmd::EditUndo),
                     M::Command(QStringLiteral("&Redo"), Cmd::EditRedo),
                     M::Command(QStringLiteral("Cu&t\tCtrl+X"), Cmd::EditCut),
                     M::Command(QStringLiteral("&Copy\tCtrl+C"), Cmd::EditCopy),
                     M::Command(QStringLiteral("&Paste\tCtrl+V"), Cmd::EditPaste),
                     M::Separator(),
                     M::Command(QStringLiteral("C&lear Selection\tDel"), Cmd::ClearSelection),
                     M::Command(QStringLiteral("&Duplicate Selection"), Cmd::DuplicateSelection),
                     M::Command(QStringLiteral("Select &All\tCtrl+A"), Cmd::SelectAll),
                     M::Separator(),
                     M::Command(QStringLiteral("Select &Background Image..."), Cmd::SelectBackground),
                     M::Command(QStringLiteral("Re&move Background"), Cmd::RemoveBackground),
                     M::Separator(),
                     M::Command(QStringLiteral("Pr&operties..."), Cmd::Properties),
                 }),
        M::Popup(QStringLiteral("&View"),
                 {
                     M::Popup(QStringLiteral("&Zoom"),
                              {
                                  M::Command(QStringLiteral("&Zoom In\tCtrl+="), Cmd::ZoomIn),
                                  M::Command(QStringLiteral("Z&oom Out\tCtrl+ -"), Cmd::ZoomOut),
                                  M::Separator(),
                                  M::Command(QStringLiteral("Fit &Page\tCtrl+0"), Cmd::ZoomFitPage),
                                  M::Command(QStringLiteral("Fit &Width"), Cmd::ZoomFitWidth),
                                  M::Separator(),
                                  M::Command(QStringLiteral("25%"), Cmd::Zoom25),
                                  M::Command(QStringLiteral("50%"), Cmd::Zoom50),
                                  M::Command(QStringLiteral("75%"), Cmd::Zoom75),
                                  M::Command(QStringLiteral("100%"), Cmd::Zoom100),
                                  M::Command(QStringLiteral("150%"), Cmd::Zoom150),
                                  M::Command(QStringLiteral("200%"), Cmd::Zoom200),
                                  M::Command(QStringLiteral("300%"), Cmd::Zoom300),
                              }),
                     M::Separator(),
                     M::Command(QStringLiteral("&Grid"), Cmd::Grid),
                     M::Separator(),
                     M::Popup(QStringLiteral("&Toolbars"), toolbarsPopupItems()),
                     M::Command(QStringLiteral("&Status Bar"), Cmd::ViewStatusBar),
                 }),
        M::Popup(QStringLiteral("&Insert"),
                 {
                     M::Command(QStringLiteral("&Rectangle"), Cmd::ToolRectangle),
                     M::Command(QStringLiteral("R&ound Rectangle"), Cmd::ToolRoundRect),
                     M::Command(QStringLiteral("&Circle/Ellipse"), Cmd::ToolEllipse),
                     M::Command(QStringLiteral("&Diamond Shape"), Cmd::ToolDiamond),
                     M::Command(QStringLiteral("Tria&ngle"), Cmd::ToolTriangle),
                     M::Separator(),
                     M::Command(QStringLiteral("&Text"), Cmd::ToolText),
                     M::Command(QStringLiteral("&Straight Line"), Cmd::ToolLine),
                     M::Command(QStringLiteral("&Freeform Line"), Cmd::ToolFreehand),
                     M::Separator(),
                     M::Command(QStringLiteral("C&losed Curve"), Cmd::ToolClosedCurve),
                     M::Command(QStringLiteral("Cli&p-Art or Your Photo.."), Cmd::InsertPicture),
                     M::Command(QStringLiteral("Screen Capture &Image"), Cmd::ScreenCapture),
                     M::Separator(),
                     M::Command(QStringLiteral("&Background..."), Cmd::Background),
                 }),
        M::Popup(QStringLiteral("&Tools"),
                 {
                     M::Command(QStringLiteral("C&heck Spelling..."), Cmd::CheckSpelling),
                     M::Separator(),
                     M::Popup(QStringLiteral("&Rotate"),
                              {
                                  M::Command(QStringLiteral("Clock&wise"), Cmd::RotateClockwise),
                                  M::Command(QStringLiteral("&Anti-Clockwise"), Cmd::RotateAntiClockwise),
                              }),
                     M::Popup(QStringLiteral("&Position"),
                              {
                                  M::Command(QStringLiteral("Center &Horizontally"), Cmd::CenterHorizontally),
                                  M::Command(QStringLiteral("Center &Vertically"), Cmd::CenterVertically),
                                  M::Separator(),
                                  M::Command(QStringLiteral("Center Both Ways"), Cmd::CenterBoth),
                              }),
                     M::Separator(),
                     M::Popup(QStringLiteral("Group &Align"),
                              {
                                  M::Command(QStringLiteral("&Left"), Cmd::AlignLeft),
                                  M::Command(QStringLiteral("&Right"), Cmd::AlignRight),
                                  M::Command(QStringLiteral("&Center"), Cmd::AlignCenter),
                                  M::Separator(),
                                  M::Command(QStringLiteral("&Top"), Cmd::AlignTop),
                                  M::Command(QStringLiteral("&Bottom"), Cmd::AlignBottom),
                                  M::Command(QStringLiteral("&Middle"), Cmd::AlignMiddle),
                              }),
                     M::Popup(QStringLiteral("Group Re&size"),
                              {
                                  M::Command(QStringLiteral("Make Same &Width"), Cmd::SameWidth),
                                  M::Command(QStringLiteral("Make Same &Height"), Cmd::SameHeight),
                                  M::Separator(),
                                  M::Command(QStringLiteral("&Same Width && Height"), Cmd::SameSize),
                              }),
                     M::Separator(),
                     M::Popup(QStringLiteral("Mo&ve To"),
                              {
                                  M::Command(QStringLiteral("&Front"), Cmd::MoveToFront),
                                  M::Command(QStringLiteral("&Back"), Cmd::MoveToBack),
                                  M::Separator(),
                                  M::Command(QStringLiteral("&One Step Front"), Cmd::OneStepFront),
                                  M::Command(QStringLiteral("One Step Bac&k"), Cmd::OneStepBack),
                              }),
                     M::Separator(),
                     M::Command(QStringLiteral("&Lock"), Cmd::Lock),
                     M::Command(QStringLiteral("&Unlock"), Cmd::Unlock),
                     M::Separator(),
                     M::Command(QStringLiteral("Lo&ck All"), Cmd::LockAll),
                     M::Command(QStringLiteral("U&nlock All"), Cmd::UnlockAll),
                     M::Separator(),
                     M::Popup(QStringLiteral("&Text Font"),
                              {
                                  M::Command(QStringLiteral("&Bold"), Cmd::Bold),
                                  M::Command(QStringLiteral("&Italics"), Cmd::Italic),
                                  M::Command(QStringLiteral("&Underlined"), Cmd::Underline),
                              }),
                     M::Separator(),
                     M::Command(QStringLiteral("&Options..."), Cmd::Options),
                 }),
        M::Popup(Menus::kWindowPopup,
                 {
                     M::Command(QStringLiteral("&Cascade"), Cmd::WindowCascade),
                     M::Command(QStringLiteral("&Tile"), Cmd::WindowTile),
                     M::Command(QStringLiteral("&Arrange Icons"), Cmd::WindowArrange),
                 }),
        helpPopup(),
    };
}

// The context menu for an element, with clipboard, order, lock and property commands. All its
// numbers except one also stand in menuCard: Delete is Cmd::EditClear here, while the entry marked
// Del in the Edit menu is Cmd::ClearSelection. A change to how elements are deleted therefore has
// to consider both commands.
QList<MenuItem> menuElementContext()
{
    // Letters count within their own menu. Paste is marked at S here because P belongs to
    // Properties, while the Edit menu gives P to Paste and O to Properties. In the same way One
    // Step Back has N in this Move To popup and K in the one under Tools.
    return {
        M::Command(QStringLiteral("Cu&t\tCtrl+X"), Cmd::EditCut),
        M::Command(QStringLiteral("&Copy\tCtrl+C"), Cmd::EditCopy),
        M::Command(QStringLiteral("Pa&ste\tCtrl+V"), Cmd::EditPaste),
        M::Separator(),
        M::Command(QStringLiteral("&Delete"), Cmd::EditClear),
        M::Separator(),
        M::Popup(QStringLiteral("&Move To"),
                 {
                     M::Command(QStringLiteral("&Front"), Cmd::MoveToFront),
                     M::Command(QStringLiteral("&Back"), Cmd::MoveToBack),
                     M::Separator(),
                     M::Command(QStringLiteral("&One Step Front"), Cmd::OneStepFront),
                     M::Command(QStringLiteral("O&ne Step Back"), Cmd::OneStepBack),
                 }),
        M::Separator(),
        M::Command(QStringLiteral("&Lock"), Cmd::Lock),
        M::Command(QStringLiteral("&Unlock"), Cmd::Unlock),
        M::Separator(),
        M::Command(QStringLiteral("&Properties..."), Cmd::Properties),
    };
}

// The context menu for the page, without cut, copy or delete, which menuElementContext offers.
// Each of its commands also stands in menuCard, but spread over Edit, the Zoom popup of View, and
// Tools. The list is flat, so no entry lies behind a second popup.
QList<MenuItem> menuPageContext()
{
    // The texts are separate from those in menuCard even where the number is the same:
    // Cmd::SelectBackground reads "Select Background..." here and "Select Background Image..."
    // there. Rewording one leaves the other as it was.
    return {
        M::Command(QStringLiteral("&Paste\tCtrl+V"), Cmd::EditPaste),
        M::Separator(),
        M::Command(QStringLiteral("Select &Background..."), Cmd::SelectBackground),
        M::Command(QStringLiteral("&Remove Background"), Cmd::RemoveBackground),
        M::Separator(),
        M::Command(QStringLiteral("Zoom &In\tCtrl+="), Cmd::ZoomIn),
        M::Command(QStringLiteral("Zoom &Out\tCtrl+ -"), Cmd::ZoomOut),
        M::Separator(),
        M::Command(QStringLiteral("Select &All\tCtrl+A"), Cmd::SelectAll),
        M::Command(QStringLiteral("&Options..."), Cmd::Options),
    };
}

} // namespace

namespace Menus {

// Returns a reference to a list that lives until the program's statics are destroyed, so a caller
// may keep it but cannot change the list through it. A new menu needs a builder, a static here and
// a case in the switch; without the case its number gives the empty list, with no error.
const QList<MenuItem>& Resource(int menuId)
{
    // The first call builds all the lists, whichever menu it asks for, and later calls reuse them.
    // A text that depended on changing state would therefore stay as it was at that first call.
    static const QList<MenuItem> noCard = menuNoCard();
    static const QList<MenuItem> card = menuCard();
    static const QList<MenuItem> elementContext = menuElementContext();
    static const QList<MenuItem> pageContext = menuPageContext();
    // Has to be static like the others: the default case returns it by reference, and a local list
    // would be gone by the time the caller looked at it.
    static const QList<MenuItem> none;
    switch (menuId) {
    case kNoCard:
        return noCard;
    case kCard:
        return card;
    case kElementContext:
        return elementContext;
    case kPageContext:
        return pageContext;
    default:
        return none;
    }
}

} // namespace Menus
