#pragma once

#include <QColor>
#include <QtGlobal>

// Colours travel in two forms. In memory they are 32-bit ARGB (QRgb, alpha in
// the top byte). Card files, the settings and the colour dialogs' answers use
// Windows colour references 0x00BBGGRR: red in the lowest byte, no alpha.
using ColorRef = quint32;

namespace Colors {

// ARGB -> colour reference. The alpha byte is dropped.
constexpr ColorRef toColorRef(QRgb argb)
{
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

// Colour reference -> ARGB, always opaque (alpha 255). The top byte is ignored.
constexpr QRgb fromColorRef(ColorRef ref)
{
    return 0xFF000000u | ((ref & 0xFFu) << 16) | (ref & 0xFF00u) | ((ref >> 16) & 0xFFu);
}

// The same ARGB value with its alpha replaced.
constexpr QRgb withAlpha(QRgb argb, quint8 alpha)
{
    return (argb & 0x00FFFFFFu) | (quint32(alpha) << 24);
}

inline QColor toQColor(QRgb argb)
{
    return QColor::fromRgba(argb);
}

} // namespace Colors
