#pragma once

#include <Qt>

class CChildFrame;
class CQuindleDoc;
class QWidget;

// The one place where a card window's view panes are made.
namespace ViewFactory {

// The design view of the card, for the lower right pane. It registers the
// view's command targets with the card window.
QWidget* CreateDesignView(CQuindleDoc& doc, CChildFrame& frame);

// A ruler beside the design view.
QWidget* CreateRuler(Qt::Orientation orientation, CQuindleDoc& doc, QWidget* designView, CChildFrame& frame);

} // namespace ViewFactory
