#pragma once

#include <QtGlobal>

// The private messages through which the properties panel and the picture
// tools change the selected element. They are sent, synchronously, to the
// active design view (ViewMessageTarget::SendViewMessage) and all answer 0.
namespace ViewMessage {

// wParam: 1 after the "Style" page's transparency slider was released (the
// picture then re-applies its opacity to its pixels), otherwise 0.
// lParam: not read.
inline constexpr int WM_APPLY_PROPERTIES = 0x0400 + 1;
// wParam: not read. lParam: the address of a ShadowSettings record.
inline constexpr int WM_APPLY_SHADOW_ALL = 0x0400 + 2;
// wParam: the effect code (2000 and above change pixels). lParam: the
// address of the effect's parameters.
inline constexpr int WM_APPLY_PICTURE_EFFECT = 0x0400 + 3;
// wParam: not read. lParam: 1 begin, 0 end, -1 nothing (the value itself,
// not an address).
inline constexpr int WM_PICTURE_PREVIEW = 0x0400 + 4;

} // namespace ViewMessage

// A shadow as the shadow dialog and the panel pages hand it around. The
// colour is a Windows colour reference (red in the low byte).
struct ShadowSettings
{
    qint32 shadowOn = 0;
    qint32 shadowColor = 0x00808080;
    qint32 shadowOpacity = 255;
    qint32 shadowOffsetX = 4;
    qint32 shadowOffsetY = 4;
};
