/*
 * Holds the command keys in one fixed list and finds the keys of a command by going through it.
 * The list is built on the first call of Table, and later calls return the same object. A command
 * with two keys simply has two entries, so a lookup must not stop at the first match.
 */
#include "resources/AcceleratorTable.h"

#include "platform/CommandIds.h"

namespace Accelerators {

const QList<Accelerator>& Table()
{
    static const QList<Accelerator> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_C), Cmd::EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), Cmd::EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_X), Cmd::EditCut},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), Cmd::EditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_V), Cmd::EditPaste},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), Cmd::EditPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Cmd::EditUndo},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), Cmd::EditUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Cmd::EditRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_N), Cmd::FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), Cmd::FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_P), Cmd::FilePrint},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Cmd::FileSave},
        {QKeySequence(Qt::Key_F1), Cmd::HelpContents},
        // The "=" and "-" keys of the main block.
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), Cmd::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), Cmd::ZoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_0), Cmd::ZoomFitPage},
        {QKeySequence(Qt::CTRL | Qt::Key_I), Cmd::SaveAsImage},
    };
    return table;
}

QList<QKeySequence> KeysOf(int id)
{
    // Stays empty for a command without a key. For Cmd::EditCopy it becomes Ctrl+C, then
    // Ctrl+Insert, so moving entries in the table changes which key comes first.
    QList<QKeySequence> keys;
    for (const Accelerator& a : Table()) {
        if (a.id == id)
            keys << a.key;
    }
    return keys;
}

} // namespace Accelerators
