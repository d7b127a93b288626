#pragma once

#include "picture/EffectParams.h"

class CBtImage;

// Runs the picture tools' effects on a picture element's own pixels. Each
// effect changes the pixels for good; undo goes through the card's snapshots,
// which the caller takes first (outside a preview).
namespace PictureEffect {

// Applies effect `code` with `params`. Codes below 2000 do nothing. During a
// preview a slider or edge effect starts again from the pixels the preview
// began with. Throws when the picture cannot be worked on (out of memory):
// the caller reports it; the picture keeps the pixels it had then.
void Apply(CBtImage& picture, int code, const EffectParams& params);

// The preview step of the picture tools: 1 begins the preview, 0 ends it
// (the pixels from before it come back), anything else does nothing.
void Preview(CBtImage& picture, int step);

} // namespace PictureEffect
