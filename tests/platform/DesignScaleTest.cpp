// Design pixels and screen pixels: every screen pixel belongs to one design
// pixel, neighbours in the design meet on screen, and at one both ways are
// the identity; how much the desktop's interface font makes the forms grow;
// and the largest scale at which a form fits its screen.
#include "platform/DesignScale.h"

#include <QFont>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DesignScaleTest, EveryScreenPixelBelongsToTheDesignPixelThatCoversIt)
{
    for (const double factor : {1.0, 1.25, 16.0 / 9.0, 2.0, 2.5}) {
        SCOPED_TRACE(factor);
        const DesignScale scale(factor);
        for (long long d = -40; d <= 700; ++d) {
            EXPECT_EQ(scale.Design(scale.Pixels(d)), d);
            EXPECT_LT(scale.Pixels(d), scale.Pixels(d + 1));
            // Lengths that meet in the design meet on screen.
            EXPECT_EQ(scale.Pixels(d) + scale.Length(d, 30), scale.Pixels(d + 30));
        }
        for (long long p = -70; p <= 1700; ++p) {
            const long long d = scale.Design(p);
            EXPECT_LE(scale.Pixels(d), p);
            EXPECT_LT(p, scale.Pixels(d + 1));
        }
    }
}

TEST(DesignScaleTest, AtOneNothingMovesAndASmallerFontChangesNothing)
{
    for (const double factor : {1.0, 0.8, 0.0, -3.0}) {
        SCOPED_TRACE(factor);
        const DesignScale scale(factor);
        EXPECT_EQ(scale.Factor(), 1.0);
        for (const long long v : {-5LL, 0LL, 11LL, 641LL, 3'000'000'000LL}) {
            EXPECT_EQ(scale.Pixels(v), v);
            EXPECT_EQ(scale.Design(v), v);
        }
        EXPECT_EQ(scale.TextPixels(11), 11);
    }
}

// The text never grows faster than the boxes it stands in.
TEST(DesignScaleTest, TextGrowsNoMoreThanItsBoxes)
{
    for (const double factor : {1.1, 1.25, 16.0 / 9.0, 2.0, 2.75}) {
        SCOPED_TRACE(factor);
        const DesignScale scale(factor);
        EXPECT_GT(scale.TextPixels(11), 11);
        EXPECT_LE(scale.TextPixels(11), scale.Length(0, 11));
    }
}

// The forms were laid out for the 9 points a desktop gives when it names
// no font; a font given in pixels counts at the screen's dots per inch.
TEST(DesignScaleTest, TheDesktopsInterfaceFontSetsHowMuchTheFormsGrow)
{
    struct Case {
        const char* name;
        double points;
        int pixels;
        double dpi;
        double factor;
    };
    for (const Case& c : {
             Case{"Qt's own default", 9, 0, 96, 1.0},
             Case{"smaller than the design's", 7.5, 0, 96, 1.0},
             Case{"GNOME's default", 11, 0, 96, 11.0 / 9.0},
             Case{"16 points", 16, 0, 96, 16.0 / 9.0},
             Case{"21 pixels at 96 dpi", 0, 21, 96, 15.75 / 9.0},
             Case{"24 pixels at 192 dpi", 0, 24, 192, 1.0},
         }) {
        SCOPED_TRACE(c.name);
        QFont font(u"DejaVu Sans"_s);
        if (c.pixels > 0)
            font.setPixelSize(c.pixels);
        else
            font.setPointSizeF(c.points);
        EXPECT_DOUBLE_EQ(DesignScale::ForDesktopFont(font, c.dpi).Factor(), c.factor);
    }
}

// A form too large for its screen is scaled to the largest size that fits,
// below one too; one that fits keeps the scale it asked for, exactly.
TEST(DesignScaleTest, FittingGivesTheLargestScaleThatFitsTheRoom)
{
    struct Case {
        const char* name;
        double wanted;
        long long width, height, roomWidth, roomHeight;
        double expected; // 0: less than wanted, the design then filling the room in one direction
    };
    const Case cases[] = {
        {"fits as asked", 16.0 / 9.0, 318, 477, 1358, 1400, 16.0 / 9.0},
        {"fits exactly at one", 1.0, 675, 259, 675, 350, 1.0},
        {"too tall at the font's scale", 16.0 / 9.0, 318, 477, 1358, 734, 0},
        {"too tall at one", 1.0, 318, 477, 675, 350, 0},
        {"too wide at one", 1.0, 675, 259, 400, 350, 0},
        {"no room known", 2.0, 318, 477, 0, 0, 2.0},
        {"nothing to fit", 2.0, 0, 0, 100, 100, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignScale fitted =
            DesignScale::Fitting(DesignScale(c.wanted), c.width, c.height, c.roomWidth, c.roomHeight);
        if (c.expected != 0) {
            EXPECT_EQ(fitted.Factor(), c.expected);
            continue;
        }
        EXPECT_LT(fitted.Factor(), c.wanted);
        EXPECT_LE(fitted.Pixels(c.width), c.roomWidth);
        EXPECT_LE(fitted.Pixels(c.height), c.roomHeight);
        // No larger than it takes: one direction fills its room.
        EXPECT_TRUE(fitted.Pixels(c.width) == c.roomWidth || fitted.Pixels(c.height) == c.roomHeight);
    }
}

// Below one several design pixels share a screen pixel: every screen pixel
// still belongs to exactly one design pixel, places never go backwards, and
// the text shrinks no less than its boxes.
TEST(DesignScaleTest, BelowOneEveryScreenPixelStillBelongsToOneDesignPixel)
{
    for (const long long room : {350LL, 240LL, 100LL}) {
        const DesignScale scale = DesignScale::Fitting(DesignScale(1.0), 477, 477, room, room);
        SCOPED_TRACE(scale.Factor());
        ASSERT_LT(scale.Factor(), 1.0);
        for (long long d = -40; d <= 700; ++d)
            EXPECT_LE(scale.Pixels(d), scale.Pixels(d + 1));
        for (long long p = -30; p <= 520; ++p) {
            const long long d = scale.Design(p);
            EXPECT_LE(scale.Pixels(d), p);
            EXPECT_LT(p, scale.Pixels(d + 1));
        }
        EXPECT_LE(scale.TextPixels(11), scale.Length(0, 11));
    }
}

} // namespace
