/*
 * Describes the toolbars as constant data, so that a bar's buttons, their order and its docking
 * side can be changed here. The list is built on the first call to All and then shared; Find
 * searches that same list.
 */
#include "resources/ToolbarTable.h"

#include "platform/CommandIds.h"

namespace Toolbars {

const QList<ToolbarResource>& All()
{
    using namespace Cmd;
    // Being static, the list lives until the program ends, and the pointers Find returns point
    // into it. Returning a fresh list from All instead would leave those pointers dangling.
    static const QList<ToolbarResource> bars = {
        {QStringLiteral("Standard"),
         kStandard,
         {FileNew,
          FileOpen,
          FileSave,
          0,
          EditCut,
          EditCopy,
          EditPaste,
          0,
          EditUndo,
          EditRedo,
          ClearSelection,
          0,
          FilePrintPreview,
          FilePrint,
          FileSendMail,
          0,
          Properties,
          Background,
          0,
          ZoomIn,
          ZoomOut,
          Grid,
          HelpContents},
         Qt::TopToolBarArea},
        {QStringLiteral("Shapebar"),
         kShapes,
         {ToolPointer, ToolRectangle, ToolRoundRect, ToolEllipse, ToolDiamond, ToolTriangle, ToolClosedCurve,
          0, ToolText, ToolLine, ToolFreehand, InsertPicture, 0, ScreenCapture},
         Qt::LeftToolBarArea},
        {QStringLiteral("More Shapebar"),
         kMoreShapes,
         {ToolCalloutLeft, ToolCalloutRight, ToolArrow, 0, ToolHeart, ToolSmile, ToolExplosion, 0, ToolStar,
          ToolMoon, ToolSun},
         Qt::LeftToolBarArea},
        {QStringLiteral("Actions"),
         kActions,
         {Lock, Unlock, LockAll, UnlockAll, 0, MoveToFront, MoveToBack},
         Qt::BottomToolBarArea},
        {QStringLiteral("Formatting"),
         kFormatting,
         {CheckSpelling, 0, Bold, Italic, Underline, 0, AlignLeft, AlignRight, AlignTop, AlignBottom, 0,
          RotateClockwise, RotateAntiClockwise, 0, CenterHorizontally, CenterVertically, CenterBoth},
         Qt::TopToolBarArea},
    };
    return bars;
}

// Takes the first bar with a matching id, so ids must stay unique: a second bar with the same id
// could never be found.
const ToolbarResource* Find(int id)
{
    for (const ToolbarResource& bar : All()) {
        if (bar.id == id)
            return &bar;
    }
    return nullptr;
}

} // namespace Toolbars
