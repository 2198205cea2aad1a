// Check-In (ui/UforCheckIn), the seat map as drawn: each seat's square, free
// in green, taken in red and crossed out, apart in greyscale and to a
// deuteranope, the keyboard's frame whole over a cross, the map centred under
// the button at its size, and maps of any size drawn where they show. What it
// drew is read back from the window's pixels.
#include "testsupport/CheckInFixture.h"
#include "testsupport/Operator.h"
#include "testsupport/Pixels.h"
#include "ui/UforCheckIn.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

using testsupport::forEverySeat;
using testsupport::takenOnSeven;

// The grey level (Rec. 601 luma, 0 to 255) of a colour as seen in greyscale,
// and as a deuteranope sees it: Machado, Oliveira and Fernandes' (2009)
// simulation at severity 1.0, applied to linear RGB.
double greyOf(double r, double g, double b)
{
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

double greyOf(const QColor& c)
{
    return greyOf(c.red(), c.green(), c.blue());
}

double deuteranopeGreyOf(const QColor& c)
{
    static constexpr double kDeuteranopia[3][3] = {
        {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    const auto linear = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const auto encoded = [](double x) {
        x = std::clamp(x, 0.0, 1.0);
        return 255 * (x <= 0.0031308 ? 12.92 * x : 1.055 * std::pow(x, 1 / 2.4) - 0.055);
    };
    const double in[3] = {linear(c.red()), linear(c.green()), linear(c.blue())};
    double seen[3];
    for (int k = 0; k < 3; ++k)
        seen[k] = encoded(kDeuteranopia[k][0] * in[0] + kDeuteranopia[k][1] * in[1] + kDeuteranopia[k][2] * in[2]);
    return greyOf(seen[0], seen[1], seen[2]);
}

class CheckInSeatMapTest : public testsupport::CheckInFixture {};

// Matrix rows go across, columns down: the two taken seats tell them apart,
// red and crossed out.
TEST_F(CheckInSeatMapTest, EverySquareShowsItsSeat)
{
    inCheckIn([&](TforCheckIn& d) {
        search(d, "7", "0");
        const QImage image = drawn(d);
        forEverySeat(3, 4, [&](int i, int j) {
            EXPECT_EQ(image.pixelColor(fillPoint(3, i, j)), takenOnSeven(i, j) ? kTaken : kFree);
            EXPECT_EQ(image.pixelColor(centre(3, i, j)), takenOnSeven(i, j) ? kCross : kFree);
        });
    });
}

// A taken seat keeps its square, outline and red fill, with a black cross
// corner to corner inside the outline; a free seat is drawn as it always was.
TEST_F(CheckInSeatMapTest, ATakenSeatIsCrossedOutAndAFreeOneIsPlainGreen)
{
    const auto aFreeSeatIsOutlineAndFillOnly = [](const QImage& image, QPoint free) {
        for (int y = 0; y < kSeat; ++y)
            for (int x = 0; x < kSeat; ++x) {
                const bool outline = x == 0 || y == 0 || x == kSeat - 1 || y == kSeat - 1;
                ASSERT_EQ(image.pixelColor(free + QPoint(x, y)), outline ? kOutline : kFree) << x << "," << y;
            }
    };
    const auto aTakenSeatIsOutlinedFilledAndCrossed = [](const QImage& image, QPoint taken) {
        struct Probe {
            const char* name;
            QPoint at;
            QColor colour;
        };
        const Probe probes[] = {
            {"outline, top left", {0, 0}, kOutline},
            {"outline, bottom right", {29, 29}, kOutline},
            {"outline, left middle", {0, 15}, kOutline},
            {"fill, top", {15, 4}, kTaken},
            {"fill, left", {4, 15}, kTaken},
            {"fill, right", {25, 15}, kTaken},
            {"fill, bottom", {15, 25}, kTaken},
            {"fill beside the cross", {1, 4}, kTaken},
            {"cross, middle", {15, 15}, kCross},
            {"cross, top left", {1, 1}, kCross},
            {"cross, top right", {28, 1}, kCross},
            {"cross, bottom left", {1, 28}, kCross},
            {"cross, bottom right", {28, 28}, kCross},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(image.pixelColor(taken + p.at), p.colour);
        }
    };
    inCheckIn([&](TforCheckIn& d) {
        search(d, "7", "0");
        const QImage image = drawn(d);
        ASSERT_NO_FATAL_FAILURE(aFreeSeatIsOutlineAndFillOnly(image, seatCorner(3, 0, 0)));
        aTakenSeatIsOutlinedFilledAndCrossed(image, seatCorner(3, 1, 2));
    });
}

// Seen without colour, or as a deuteranope sees it, a taken seat and a free
// one must differ at a glance: at least a fifth of the square's pixels more
// than 64 grey levels apart (a quarter of the range). The red and green
// alone are 1 level apart in greyscale and 33 for the deuteranope; the
// cross is black.
TEST_F(CheckInSeatMapTest, ATakenSeatDiffersFromAFreeOneInGreyscaleAndToADeuteranope)
{
    struct Vision {
        const char* name;
        double (*grey)(const QColor&);
    };
    const Vision visions[] = {{"greyscale", greyOf}, {"deuteranopia", deuteranopeGreyOf}};
    inCheckIn([&](TforCheckIn& d) {
        search(d, "7", "0");
        const QImage image = drawn(d);
        const QPoint free = seatCorner(3, 0, 0);
        const QPoint taken = seatCorner(3, 1, 2);
        for (const Vision& v : visions) {
            SCOPED_TRACE(v.name);
            int apart = 0;
            for (int y = 0; y < kSeat; ++y)
                for (int x = 0; x < kSeat; ++x)
                    if (std::abs(v.grey(image.pixelColor(taken + QPoint(x, y))) -
                                 v.grey(image.pixelColor(free + QPoint(x, y)))) > 64)
                        ++apart;
            EXPECT_GE(apart * 5, kSeat * kSeat);
            EXPECT_GT(std::abs(v.grey(kCross) - v.grey(kFree)), 64);
        }
    });
}

// The keyboard's frame on a taken seat is drawn whole over the cross: its
// light ring, which no cross has, tells it apart, and the rest of the
// square is the same as on a taken seat not framed.
TEST_F(CheckInSeatMapTest, TheFrameOnATakenSeatStaysWholeOverTheCross)
{
    // Whether (x, y) of a square lies on the ring `inset` pixels in from its edge.
    const auto onRing = [](int x, int y, int inset) {
        const int far = kSeat - 1 - inset;
        return std::max(std::abs(2 * x - (kSeat - 1)), std::abs(2 * y - (kSeat - 1))) == far - inset && x >= inset &&
            x <= far && y >= inset && y <= far;
    };
    inCheckIn([&](TforCheckIn& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        search(d, "7", "0");
        press(d, Qt::Key_Tab);
        ASSERT_TRUE(d.mapa->widget()->hasFocus());
        for (const Qt::Key move : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            press(d, move);
        const QImage image = drawn(d);
        const QPoint framed = seatCorner(3, 1, 2);
        const QPoint unframed = seatCorner(3, 2, 0);
        int light = 0;
        for (int y = 0; y < kSeat; ++y) {
            for (int x = 0; x < kSeat; ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                const QColor seen = image.pixelColor(framed + QPoint(x, y));
                if (onRing(x, y, 3))
                    EXPECT_EQ(seen, QColor(Qt::white));
                else if (onRing(x, y, 4))
                    EXPECT_EQ(seen, QColor(Qt::black));
                else
                    EXPECT_EQ(seen, image.pixelColor(unframed + QPoint(x, y)));
                EXPECT_NE(image.pixelColor(unframed + QPoint(x, y)), QColor(Qt::white));
                light += seen == QColor(Qt::white) ? 1 : 0;
            }
        }
        EXPECT_EQ(light, 4 * 23);
    });
}

TEST_F(CheckInSeatMapTest, TheMapSpansItsSizeCentredUnderTheButton)
{
    struct Case {
        std::uint32_t across, down;
        int left, right, bottom; // the map covers [left, right) x [120, bottom)
    };
    const Case cases[] = {
        {3, 4, 108, 198, 240},
        {1, 1, 138, 168, 150},
        {5, 10, 78, 228, 420}, // the largest a new flight gets
        {4, 2, 93, 213, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.across << " x " << c.down);
        ASSERT_TRUE(
            loadFlights(catalogue(), path("tamano.bin"), {knownFlight(1, false, c.across, c.down, {{1, 0, 1}})}));
        inCheckIn([&](TforCheckIn& d) {
            search(d, "1", "0");
            const QColor face = faceColour(d);
            const int middleY = 130;
            const int middleX = c.left + 15;
            expectPixels(drawn(d),
                         {
                             {c.left, middleY, kOutline},
                             {c.left - 1, middleY, face},
                             {c.right - 1, middleY, kOutline},
                             {c.right, middleY, face},
                             {middleX, kMapTop, kOutline},
                             {middleX, kMapTop - 1, face},
                             {middleX, c.bottom - 1, kOutline},
                             {middleX, c.bottom, face},
                             {c.left + 1, kMapTop + 1, kFree},
                         });
        });
    }
}

// The map is read from the flight each time: a flight no longer held draws
// nothing and takes no click, and a map far wider than the window is drawn
// and hit where it shows.
TEST_F(CheckInSeatMapTest, MapsOfAnySizeAndAVanishedFlightAreSafe)
{
    ASSERT_TRUE(
        loadFlights(catalogue(), path("grandes.bin"),
                    {knownFlight(1, false, 1001, 1, {{1, 0, 1}}), knownFlight(2, false, 3000000000u, 0, {{2, 0, 1}}),
                     knownFlight(3, false, 1, 1, {{3, 0, 1}})}));
    inCheckIn([&](TforCheckIn& d) {
        const QColor face = faceColour(d);
        search(d, "1", "0"); // square 500 of 1001 lies under the button
        const QImage wide = drawn(d);
        EXPECT_EQ(wide.pixelColor(153, 135), kFree);
        EXPECT_EQ(wide.pixelColor(137, 135), kOutline);
        EXPECT_EQ(wide.pixelColor(0, 135), kFree);
        releaseAt(d, 153, 135);
        EXPECT_EQ(taken(1), (std::set<Seat>{{500, 0}}));

        search(d, "2", "0"); // billions across, none down: nothing to draw or hit
        EXPECT_EQ(drawn(d).pixelColor(153, 135), face);
        releaseAt(d, 153, 121);

        search(d, "3", "0"); // then the catalogue shrinks below its position
        ASSERT_TRUE(catalogue().eliminarVuelo(3));
        ASSERT_TRUE(catalogue().eliminarVuelo(2));
        EXPECT_EQ(drawn(d).pixelColor(153, 135), face);
        releaseAt(d, 153, 135);
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kDone}));
}

} // namespace
