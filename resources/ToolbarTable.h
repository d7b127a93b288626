#pragma once

#include <QList>
#include <QString>
#include <Qt>

// The five toolbars, in the order the main window creates them. A 0 in a
// button list is a separator.
struct ToolbarResource
{
    QString caption;
    int id; // the bar's identifier, also the command that shows it
    QList<int> buttons;
    Qt::ToolBarArea defaultArea; // where the default layout docks it
};

namespace Toolbars {

inline constexpr int kStandard = 59392;
inline constexpr int kShapes = 130;
inline constexpr int kMoreShapes = 307;
inline constexpr int kActions = 248;
inline constexpr int kFormatting = 255;

// Standard, Shapebar, More Shapebar, Actions, Formatting.
const QList<ToolbarResource>& All();
// The bar with this identifier, or nullptr.
const ToolbarResource* Find(int id);

} // namespace Toolbars
