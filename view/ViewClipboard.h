#pragma once

#include <QString>

namespace ViewClipboard {

// The card's own clipboard format, "Quenlow Quindlet": the element-list
// encoding of card files. Written as Qt names a Windows clipboard format, so
// the same name reaches other programs on every platform.
inline const QString kElementFormat =
    QStringLiteral("application/x-qt-windows-mime;value=\"Quenlow Quindlet\"");
// What other programs are offered of a copy beside it: a picture of the
// selection (and plain text for its texts).
inline const QString kPictureFormat = QStringLiteral("image/png");

} // namespace ViewClipboard
