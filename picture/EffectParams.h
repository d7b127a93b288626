#pragma once

#include <QtGlobal>

// The effect codes: one per adjustment and edge effect. Each is also the
// control number of its entry on the "Image" page.
namespace Effect {

inline constexpr int Brightness = 2000;
inline constexpr int Contrast = 2001;
inline constexpr int ColorBalance = 2002;
inline constexpr int Invert = 2003;
inline constexpr int Grey = 2004;
inline constexpr int BlackAndWhite = 2006;
inline constexpr int Blur = 2008;
inline constexpr int Emboss = 2009;
inline constexpr int Sharpen = 2010;
inline constexpr int Solarize = 2013;
inline constexpr int FlipHorizontal = 2021;
inline constexpr int FlipVertical = 2022;
inline constexpr int FadeEdges = 2026;
inline constexpr int TornEdges = 2027;
inline constexpr int SawEdges = 2028;
inline constexpr int SharktoothEdges = 2029;
inline constexpr int WaveEdges = 2030;
inline constexpr int BeveledEdges = 2031;
inline constexpr int RotateRight = 2040;
inline constexpr int RotateLeft = 2041;

// Codes below this change no pixels.
inline constexpr int First = Brightness;

// The effects whose sliders preview on the card.
constexpr bool IsSliderEffect(int code)
{
    return code == Brightness || code == Contrast || code == ColorBalance || code == BlackAndWhite ||
           code == Emboss || code == Solarize;
}
constexpr bool IsEdgeEffect(int code)
{
    return code >= FadeEdges && code <= BeveledEdges;
}
// The edges cut with polygons (the others are per-pixel filters).
constexpr bool IsDrawnEdge(int code)
{
    return code >= TornEdges && code <= WaveEdges;
}

} // namespace Effect

// The sides an edge effect works on, as a bit set.
namespace Side {
inline constexpr int Left = 1;
inline constexpr int Top = 2;
inline constexpr int Right = 4;
inline constexpr int Bottom = 8;
inline constexpr int All = Left | Top | Right | Bottom;
} // namespace Side

// What travels with WM_APPLY_PICTURE_EFFECT. The adjustments read value 1 to
// value 3 (the slider positions); the edge effects read the size (value 1),
// the back colour (a colour reference, red in the low byte, -1 for none), the
// sides and the shadow flag.
struct EffectParams
{
    qint32 code = 0;
    qint32 value1 = 0;
    qint32 value2 = 0;
    qint32 value3 = 0;
    qint32 backColor = -1;
    qint32 left = 1;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    qint32 shadow = 0;

    // The side flags as a Side bit set.
    int Sides() const
    {
        return (left ? Side::Left : 0) | (top ? Side::Top : 0) | (right ? Side::Right : 0) |
               (bottom ? Side::Bottom : 0);
    }
};
