#include "app/ViewFactory.h"

#include "app/CChildFrame.h"
#include "app/PagePlaceholderView.h"

namespace ViewFactory {

QWidget* CreateDesignView(CQuindleDoc& doc, CChildFrame& frame)
{
    // Shows the page, handles no command: the card window's route starts at
    // the card window itself.
    return new PagePlaceholderView(doc, &frame);
}

QWidget* CreateRuler(Qt::Orientation orientation, CQuindleDoc& /*doc*/, QWidget* /*designView*/,
                     CChildFrame& frame)
{
    return new RulerPlaceholder(orientation, &frame);
}

} // namespace ViewFactory
