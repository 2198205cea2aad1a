#include "platform/DesignScale.h"

#include <QFont>

#include <algorithm>

namespace {

constexpr double kDesignedForPoints = 9.0;

} // namespace

DesignScale DesignScale::ForDesktopFont(const QFont& font, double logicalDpi)
{
    // Qt gives -1 for a font sized in pixels; 12 pixels at 96 dpi then make 9 points.
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0 && logicalDpi > 0)
        points = font.pixelSize() * 72.0 / logicalDpi;
    return DesignScale(points > 0 ? points / kDesignedForPoints : 1.0);
}

DesignScale DesignScale::Fitting(const DesignScale& wanted, long long width, long long height, long long roomWidth,
                                 long long roomHeight)
{
    double factor = wanted.Factor();
    for (const auto& [design, room] : {std::pair{width, roomWidth}, std::pair{height, roomHeight}}) {
        if (design <= 0 || room <= 0)
            continue;
        // Pixels(design) rounds: the largest factor whose rounding stays
        // within the room, less a hair against the division's own rounding.
        const double most = (static_cast<double>(room) + 0.5) / static_cast<double>(design) * (1.0 - 1e-12);
        factor = std::min(factor, most);
    }
    return {factor, Exact{}};
}
