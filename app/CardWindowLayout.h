#pragma once

class QMdiArea;

// How Window > Cascade lays out the card windows.
namespace CardWindowLayout {

// The card windows overlap down and to the right, one title bar apart, the
// current one in front. Each is as large as the area allows once every step
// is taken, and never smaller than two thirds of the area: a long stack
// starts again at the top-left corner rather than shrinking the windows
// (Qt's own cascade gives each window only its size hint, which for a card
// window is a bare title strip).
void Cascade(QMdiArea& area);

} // namespace CardWindowLayout
