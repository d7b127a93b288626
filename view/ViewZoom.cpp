#include "view/ViewZoom.h"

#include <algorithm>
#include <cmath>

namespace {

// The levels of the menu, smallest first.
constexpr float kLevels[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};

// Two zooms that show the same percentage are one level.
bool samePercent(float a, float b)
{
    return ViewZoom::Percent(a) == ViewZoom::Percent(b);
}

} // namespace

namespace ViewZoom {

int Percent(float zoom)
{
    return int(std::trunc(zoom * 100.0f));
}

float ZoomIn(float zoom)
{
    for (float level : kLevels) {
        if (level > zoom && !samePercent(level, zoom))
            return level;
    }
    return kLargest;
}

float ZoomOut(float zoom)
{
    for (auto it = std::rbegin(kLevels); it != std::rend(kLevels); ++it) {
        if (*it < zoom && !samePercent(*it, zoom))
            return *it;
    }
    return kSmallest;
}

QString StatusText(float zoom)
{
    return QStringLiteral("Zoom:%1%").arg(Percent(zoom));
}

} // namespace ViewZoom
