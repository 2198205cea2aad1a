// Design pixels and screen pixels: every screen pixel belongs to one design
// pixel, neighbours in the design meet on screen, and at one both ways are
// the identity; and how much the desktop's interface font makes the forms
// grow.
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

} // namespace
