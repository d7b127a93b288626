#include "view/ViewZoom.h"

#include <algorithm>
#include <cmath>

namespace {

struct Step
{
    int percent;
    float in;
    float out;
};

// Looked up by the current level's percentage.
constexpr Step kSteps[] = {
    {25, 0.5f, 0.25f}, {50, 0.75f, 0.25f}, {75, 1.0f, 0.5f},  {100, 1.5f, 0.75f},
    {150, 2.0f, 1.0f}, {200, 3.0f, 1.5f},  {300, 3.0f, 2.0f},
};

const Step* stepFor(float zoom)
{
    const int p = ViewZoom::Percent(zoom);
    for (const Step& s : kSteps) {
        if (s.percent == p)
            return &s;
    }
    return nullptr;
}

} // namespace

namespace ViewZoom {

int Percent(float zoom)
{
    return int(std::trunc(zoom * 100.0f));
}

float ZoomIn(float zoom)
{
    const Step* s = stepFor(zoom);
    return std::min(s ? s->in : zoom, kLargest);
}

float ZoomOut(float zoom)
{
    const Step* s = stepFor(zoom);
    return std::max(s ? s->out : zoom, kSmallest);
}

QString StatusText(float zoom)
{
    return QStringLiteral("Zoom:%1%").arg(Percent(zoom));
}

} // namespace ViewZoom
