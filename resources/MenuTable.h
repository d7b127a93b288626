#pragma once

#include <QList>
#include <QString>

// The menus of the program as data: the main menus 128 (no card open) and
// 129 (a card open), and the view's context menus 133 (over a selected
// element) and 138 (anywhere else). The frame builds its QMenus from these
// once; the command of an item is its number.
struct MenuItem
{
    enum class Type
    {
        Command,
        Separator,
        Popup
    };

    Type type = Type::Command;
    QString text;          // with its '&' mnemonic and its "\t" shortcut part
    int id = 0;            // the command number (Command only)
    QList<MenuItem> items; // Popup only

    static MenuItem Command(const QString& text, int id) { return {Type::Command, text, id, {}}; }
    static MenuItem Separator() { return {Type::Separator, QString(), 0, {}}; }
    static MenuItem Popup(const QString& text, QList<MenuItem> items)
    {
        return {Type::Popup, text, 0, std::move(items)};
    }
};

namespace Menus {

inline constexpr int kNoCard = 128;
inline constexpr int kCard = 129;
inline constexpr int kElementContext = 133;
inline constexpr int kPageContext = 138;

// The items of a menu resource: for 128 and 129 the popups of the menu bar,
// for 133 and 138 the items of the context menu. Empty for other numbers.
const QList<MenuItem>& Resource(int menuId);

// The popup that lists the open card windows.
inline const QString kWindowPopup = QStringLiteral("&Window");

} // namespace Menus
