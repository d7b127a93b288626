#pragma once

#include <functional>

class CChildFrame;
class CQuindleDoc;
class QWidget;
class ViewHost;

// The one place where a card window's view panes are made.
namespace ViewFactory {

struct ViewPanes
{
    QWidget* designView = nullptr;
    QWidget* horizontalRuler = nullptr;
    QWidget* verticalRuler = nullptr;
    // Shows a section of the card in the design view.
    std::function<void(int section)> showSection;
};

// The design view of the card with its two rulers, for the card window
// `frame`. The view's command targets are registered with the frame; the
// view reaches the main window through `host`.
ViewPanes CreateViewPanes(CQuindleDoc& doc, CChildFrame& frame, ViewHost* host);

} // namespace ViewFactory
