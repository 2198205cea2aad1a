/*
 * Derives the forms' scale from the desktop font's size.
 */
#include "platform/DesignScale.h"

#include <QFont>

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
