#pragma once

#include "picture/EffectParams.h"

#include <QtGlobal>
#include <variant>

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

// The private messages through which the properties panel and the picture
// tools change the selected element. They are sent, synchronously, to the
// active design view (ViewMessageTarget::SendViewMessage) and all answer 0.
// Each is a record of its own; its number is the message's constant.
namespace ViewMessage {

inline constexpr int WM_APPLY_PROPERTIES = 0x0400 + 1;
inline constexpr int WM_APPLY_SHADOW_ALL = 0x0400 + 2;
inline constexpr int WM_APPLY_PICTURE_EFFECT = 0x0400 + 3;
inline constexpr int WM_PICTURE_PREVIEW = 0x0400 + 4;

// The panel's pages are written into the first selected element.
struct ApplyProperties
{
    static constexpr int kNumber = WM_APPLY_PROPERTIES;
    // The "Style" page's transparency slider was released: a picture then
    // re-applies its opacity to its pixels.
    bool sliderReleased = false;
};

// Every element of the card takes this shadow's colour, opacity and offsets.
struct ApplyShadowAll
{
    static constexpr int kNumber = WM_APPLY_SHADOW_ALL;
    ShadowSettings shadow;
};

// A picture effect on the first selected element (a picture); codes from
// Effect::First on change pixels.
struct ApplyPictureEffect
{
    static constexpr int kNumber = WM_APPLY_PICTURE_EFFECT;
    EffectParams params;
};

// A picture tool's preview of the first selected element.
struct PicturePreview
{
    static constexpr int kNumber = WM_PICTURE_PREVIEW;
    static constexpr int kBegin = 1;
    static constexpr int kEnd = 0;
    static constexpr int kNothing = -1;
    int step = kNothing;
};

using Message = std::variant<ApplyProperties, ApplyShadowAll, ApplyPictureEffect, PicturePreview>;

// The number of the message a record is.
inline int NumberOf(const Message& message)
{
    return std::visit([](const auto& m) { return std::decay_t<decltype(m)>::kNumber; }, message);
}

} // namespace ViewMessage
