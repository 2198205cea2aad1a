#pragma once

#include <cmath>

class QFont;

// How many pixels on screen a form gives each pixel of the size it was laid
// out for: the places and sizes of its controls, its drawing and its text
// grow by this together. One unless the desktop's interface font is larger
// than the one the forms were laid out for, or the form would not fit on
// its screen. A design place and the pixels map so that pixel p is in
// design pixel d when Pixels(d) <= p < Pixels(d + 1); at one both ways are
// the identity. Below one several design pixels share a screen pixel, and
// a pixel belongs to the last of them.
class DesignScale {
public:
    DesignScale() = default;
    // Never below one: a smaller desktop font leaves the forms as designed.
    explicit DesignScale(double factor) : factor_(factor > 1.0 ? factor : 1.0) {}

    // For the interface font the desktop gives the application, at the
    // screen's logical dots per inch: the forms were laid out for the font
    // a desktop gives when it names none, 9 points.
    [[nodiscard]] static DesignScale ForDesktopFont(const QFont& font, double logicalDpi);

    // The wanted scale, or the largest smaller one at which a design of
    // width x height takes no more pixels than the room has: below one when
    // even the design's own size does not fit. A room with no pixels leaves
    // the wanted scale.
    [[nodiscard]] static DesignScale Fitting(const DesignScale& wanted, long long width, long long height,
                                             long long roomWidth, long long roomHeight);

    [[nodiscard]] double Factor() const { return factor_; }
    [[nodiscard]] long long Pixels(long long design) const
    {
        return static_cast<long long>(std::floor(static_cast<double>(design) * factor_ + 0.5));
    }
    [[nodiscard]] long long Design(long long pixels) const
    {
        return static_cast<long long>(std::ceil((static_cast<double>(pixels) + 0.5) / factor_)) - 1;
    }
    // The pixels from one design place to another: a length that starts there.
    [[nodiscard]] long long Length(long long start, long long length) const
    {
        return Pixels(start + length) - Pixels(start);
    }
    // The text's height in pixels for a design height: never more than the
    // boxes it stands in grow by.
    [[nodiscard]] int TextPixels(int design) const { return static_cast<int>(std::floor(design * factor_)); }

private:
    struct Exact {};
    DesignScale(double factor, Exact) : factor_(factor) {}

    double factor_ = 1.0;
};
