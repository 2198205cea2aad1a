// Check-In (ui/UforCheckIn) by mouse: the operator releases a button over the
// seat map, and the seat under it, strictly inside its square, is checked in;
// the seat turns red and crossed at once, the map then waits for a new
// search, and the last seat closes the flight.
#include "testsupport/CheckInFixture.h"
#include "testsupport/Operator.h"
#include "ui/UforCheckIn.h"

#include "model/Utlocalizador.h"

#include <QPoint>

#include <set>
#include <string>
#include <vector>

namespace {

// Drives the check-in dialog with searches and button releases at window pixels, then compares the
// message texts, the pixels drawn and the seats and bookings held in the catalogue. Each test runs
// its steps inside one dialog, so seats and bookings changed by one step carry over into the next.
// A release that is meant to check in needs a search before it, since a check-in uses up the map.
class CheckInMouseTest : public testsupport::CheckInFixture {};

TEST_F(CheckInMouseTest, ReleaseStrictlyInsideTheMapChecksInOnTheSeatUnderIt)
{
    struct Case {
        const char* name;
        std::string vuelo, numero;
        QPoint at;
        std::vector<std::string> messages;
        // Also decides whether the booking must end checked in: an empty set means it must not.
        std::set<Seat> newlyTaken;
        Qt::MouseButton button = Qt::LeftButton;
    };
    // Row order matters because check-ins accumulate: number 2 is refused on a taken seat before
    // it succeeds elsewhere. Squares are 30 pixels wide from (108, 120), so x = 138 gives (138 -
    // 108) / 30 = 1, and (197, 239) gives seat (2, 3).
    const Case cases[] = {
        {"left border line", "7", "0", {108, 130}, {}, {}},
        {"top border line", "7", "0", {130, 120}, {}, {}},
        {"right of the map", "7", "0", {198, 130}, {}, {}},
        {"below the map", "7", "0", {130, 240}, {}, {}},
        {"on the button", "7", "0", {153, 90}, {}, {}},
        {"one pixel inside the first square", "7", "0", {109, 121}, {kDone}, {{0, 0}}},
        {"left line of the second square", "7", "1", {138, 121}, {kDone}, {{1, 0}}},
        {"a taken seat", "7", "2", centre(3, 1, 2), {kRefused}, {}},
        {"last pixel inside", "7", "2", {197, 239}, {kDone}, {{2, 3}}},
        {"right button", "7", "3", centre(3, 0, 3), {kDone}, {{0, 3}}, Qt::RightButton},
        {"the waiting state gets no seat", "9", "1", centre(1, 0, 0), {kRefused}, {}},
    };
    inCheckIn([&](TforCheckIn& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const int id = std::stoi(c.vuelo);
            search(d, c.vuelo, c.numero);
            const std::set<Seat> before = taken(id);
            // Drops whatever the search showed, so that only the release's own messages are
            // compared.
            dialogs.clearShown();
            releaseAt(d, c.at.x(), c.at.y(), c.button);
            EXPECT_EQ(dialogs.texts(), c.messages);
            std::set<Seat> expected = before;
            expected.insert(c.newlyTaken.begin(), c.newlyTaken.end());
            EXPECT_EQ(taken(id), expected);
            tLocalizador booking(id, std::stoi(c.numero));
            ASSERT_TRUE(catalogue().buscarReserva(booking));
            EXPECT_EQ(booking.estaFacturado(), !c.newlyTaken.empty());
        }
    });
}

TEST_F(CheckInMouseTest, AfterACheckInTheSeatTurnsRedAndCrossedAndOnlyANewSearchGoesOn)
{
    inCheckIn([&](TforCheckIn& d) {
        search(d, "7", "0");
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kFree);
        EXPECT_GE(paintsDuring(d, [&] { releaseAt(d, centre(3, 0, 0).x(), centre(3, 0, 0).y()); }), 1);
        EXPECT_EQ(drawn(d).pixelColor(fillPoint(3, 0, 0)), kTaken);
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kCross);
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 1)), kFree);

        releaseAt(d, centre(3, 0, 1).x(), centre(3, 0, 1).y()); // does nothing now
        // Seats (1,2) and (2,0) were taken from the start; the absence of (0,1) shows that the
        // second release was ignored.
        EXPECT_EQ(taken(7), (std::set<Seat>{{0, 0}, {1, 2}, {2, 0}}));

        // Pressing the button alone leaves both edits untouched; a keystroke in either would
        // remove the map whose pixels are read next.
        click(d.botBuscar); // the same texts
        EXPECT_EQ(drawn(d).pixelColor(fillPoint(3, 0, 0)), kTaken);
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kCross);
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kDone, kCheckedIn}));
    });
}

TEST_F(CheckInMouseTest, TheLastSeatClosesTheFlightAndTheMapGoes)
{
    inCheckIn([&](TforCheckIn& d) {
        search(d, "5", "0");
        EXPECT_GE(paintsDuring(d, [&] { releaseAt(d, 153, 135); }), 1);
        EXPECT_EQ(drawn(d).pixelColor(153, 135), faceColour(d));
        // Lands where the only seat was; the two texts compared after the dialog leave no room for
        // a message from it.
        releaseAt(d, 153, 135);
        click(d.botBuscar);
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kClosed, kNoFlight}));
    EXPECT_FALSE(holds(5));
    EXPECT_TRUE(holds(7));
    EXPECT_TRUE(holds(9));
}

} // namespace
