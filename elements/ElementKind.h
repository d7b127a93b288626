#pragma once

#include <QtGlobal>

// Kind codes of the design elements. The same numbers are the drawing tools
// that create them; 100 is the pointer (select) tool, 99 an unknown class.
namespace Kind {
inline constexpr quint16 Unknown = 99;
inline constexpr quint16 Pointer = 100;
inline constexpr quint16 Line = 101;
inline constexpr quint16 Rectangle = 102;
inline constexpr quint16 Circle = 103;
inline constexpr quint16 Rhombus = 105;
inline constexpr quint16 RectRound = 107;
inline constexpr quint16 Triangle = 108;
inline constexpr quint16 FreehandLine = 114;
inline constexpr quint16 Text = 115;
inline constexpr quint16 Picture = 116;
inline constexpr quint16 ClosedCurve = 120;
inline constexpr quint16 Background = 121;
inline constexpr quint16 CalloutBL = 201;
inline constexpr quint16 CalloutBR = 202;
inline constexpr quint16 Heart = 205;
inline constexpr quint16 Smile = 206;
inline constexpr quint16 Star = 207;
inline constexpr quint16 Explosion = 208;
inline constexpr quint16 Moon = 209;
inline constexpr quint16 Arrow = 210;
inline constexpr quint16 Sun = 211;
} // namespace Kind
