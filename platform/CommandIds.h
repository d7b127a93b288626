#pragma once

// Command identifiers, known to the core because the card answers commands
// too. Each is the objectName of its QAction (as a decimal
// string), and the number by which menus, toolbars and accelerators refer to
// the command.
namespace Cmd {

// File
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintPreview = 57609;
inline constexpr int FileSendMail = 57612;
inline constexpr int FileMru1 = 57616; // 57616..57619
inline constexpr int FileMru4 = 57619;
inline constexpr int AppExit = 57665;
inline constexpr int SaveAsImage = 32848;
inline constexpr int SaveImagesPerSection = 32862;
inline constexpr int SaveAsWebPage = 32851;
inline constexpr int ExportPdf = 32852;
inline constexpr int SaveAsTemplate = 32863;

// Edit
inline constexpr int EditClear = 57632; // "&Delete" of the context menu, the Delete key
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditSelectAllFramework = 57642;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;
inline constexpr int ClearSelection = 156;
inline constexpr int DuplicateSelection = 157;
inline constexpr int SelectAll = 159;
inline constexpr int SelectBackground = 160;
inline constexpr int RemoveBackground = 260;
inline constexpr int Properties = 137;

// View
inline constexpr int ZoomIn = 250;
inline constexpr int ZoomOut = 251;
inline constexpr int Zoom25 = 228;
inline constexpr int Zoom50 = 225;
inline constexpr int Zoom75 = 229;
inline constexpr int Zoom100 = 230;
inline constexpr int Zoom150 = 231;
inline constexpr int Zoom200 = 226;
inline constexpr int Zoom300 = 232;
inline constexpr int ZoomFitPage = 233;
inline constexpr int ZoomFitWidth = 234;
inline constexpr int Grid = 147;
inline constexpr int ViewStandardBar = 59392;
inline constexpr int ViewShapeBars = 253;
inline constexpr int ViewFormatBar = 254;
inline constexpr int ViewActionsBar = 257;
inline constexpr int ViewStatusBar = 59393;

// Insert (drawing tools) and background
inline constexpr int ToolPointer = 32785;
inline constexpr int ToolRectangle = 32771;
inline constexpr int ToolEllipse = 32772;
inline constexpr int ToolDiamond = 32774;
inline constexpr int ToolRoundRect = 32776;
inline constexpr int ToolTriangle = 32777;
inline constexpr int ToolFreehand = 32783;
inline constexpr int ToolText = 32786;
inline constexpr int InsertPicture = 32787;
inline constexpr int ToolLine = 32789;
inline constexpr int ToolClosedCurve = 32796;
inline constexpr int ToolCalloutLeft = 32822;
inline constexpr int ToolCalloutRight = 32841;
inline constexpr int ToolHeart = 32830;
inline constexpr int ToolSmile = 32832;
inline constexpr int ToolStar = 32833;
inline constexpr int ToolExplosion = 32834;
inline constexpr int ToolMoon = 32835;
inline constexpr int ToolArrow = 32836;
inline constexpr int ToolSun = 32840;
inline constexpr int ScreenCapture = 32853;
inline constexpr int Background = 294;

// Tools
inline constexpr int CheckSpelling = 32858;
inline constexpr int RotateClockwise = 288;
inline constexpr int RotateAntiClockwise = 289;
// A rotate command the string table knows; no menu or toolbar shows it.
inline constexpr int RotateStep = 32820;
inline constexpr int CenterHorizontally = 311;
inline constexpr int CenterVertically = 312;
inline constexpr int CenterBoth = 313;
inline constexpr int AlignLeft = 198;
inline constexpr int AlignRight = 199;
inline constexpr int AlignCenter = 200;
inline constexpr int AlignTop = 201;
inline constexpr int AlignBottom = 202;
inline constexpr int AlignMiddle = 203;
inline constexpr int SameWidth = 205;
inline constexpr int SameHeight = 206;
inline constexpr int SameSize = 207;
inline constexpr int MoveToFront = 143;
inline constexpr int MoveToBack = 144;
inline constexpr int OneStepFront = 145;
inline constexpr int OneStepBack = 146;
inline constexpr int Lock = 240;
inline constexpr int Unlock = 241;
inline constexpr int LockAll = 242;
inline constexpr int UnlockAll = 243;
inline constexpr int Bold = 245;
inline constexpr int Italic = 246;
inline constexpr int Underline = 247;
inline constexpr int Options = 219;

// Window
inline constexpr int WindowArrange = 57649;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTile = 57651;

// Help
inline constexpr int HelpContents = 221;
inline constexpr int WebSite = 223;
inline constexpr int About = 57664;

// The framework's page setup and new window commands carry prompts in the
// string table though no menu shows them.
inline constexpr int FilePageSetup = 57605;
inline constexpr int WindowNew = 57652;

// The navigation panel's task buttons that have no menu item. The panel sends
// them down the command route like any other command; the greeting and verse
// libraries and the size dialog answer them.
inline constexpr int PanelSelectGreeting = 33100;
inline constexpr int PanelSelectVerse = 33101;
inline constexpr int PanelChangeSize = 33102;

// Entries of the Window menu that name the open card windows (up to nine).
inline constexpr int WindowFirstCard = 65280;
inline constexpr int WindowCardCount = 9;

} // namespace Cmd
