// Check-In (ui/UforCheckIn), the search: the operator types a flight and a
// reservation's number and presses Buscar Localizador; the dialog says what
// stops it, in its order, or draws the seat map, which any keystroke in
// either edit then takes away.
#include "testsupport/CheckInFixture.h"
#include "testsupport/Operator.h"
#include "ui/UforCheckIn.h"

#include <QTest>
#include <QWidget>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Feeds texts to the two edits, presses the search button and checks what the dialog shows and
// whether the map is drawn, judged by a pixel being seat green or the dialog's face colour. One
// dialog serves all rows of a table, so each row starts from the state its predecessor left. The
// keystroke test goes on from a drawn map to its removal and confirms in the catalogue that no
// seat was taken.
class CheckInSearchTest : public testsupport::CheckInFixture {};

TEST_F(CheckInSearchTest, SearchChecksInItsOrderAndShowsTheMapOnlyForABookingNotCheckedIn)
{
    struct Case {
        const char* name;
        std::string vuelo, numero;
        std::vector<Shown> shown;
        bool map;
    };
    // Rows with two faults pin the order of the checks: x with an empty number asks for both
    // texts, and 8 with x reports the missing flight, so neither x gets as far as a conversion
    // error. The last row follows one that draws the map, so it also requires the old map to be
    // gone.
    const Case cases[] = {
        {"both empty", "", "", {Shown::message(kType)}, false},
        {"flight empty", "", "0", {Shown::message(kType)}, false},
        {"number empty, before the flight is read", "x", "", {Shown::message(kType)}, false},
        {"no such flight", "8", "0", {Shown::message(kNoFlight)}, false},
        {"no such flight, before the number is read", "8", "x", {Shown::message(kNoFlight)}, false},
        {"flight not a number", "x", "0", {Shown::error("'x' is not a valid integer value.")}, false},
        {"number not a number", "7", "y", {Shown::error("'y' is not a valid integer value.")}, false},
        {"no such number", "7", "8", {Shown::message(kNoBooking)}, false},
        {"cancelled number", "7", "7", {Shown::message(kNoBooking)}, false},
        {"already checked in", "7", "6", {Shown::message(kCheckedIn)}, false},
        {"booked", "7", "0", {}, true},
        {"leading zeros and a sign", "007", "+1", {}, true},
        {"waiting state among the seated", "9", "1", {}, true},
        {"queued, never found", "9", "2", {Shown::message(kNoBooking)}, false},
    };
    inCheckIn([&](TforCheckIn& d) {
        const QColor face = faceColour(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            dialogs.clearShown();
            search(d, c.vuelo, c.numero);
            EXPECT_EQ(dialogs.shown(), c.shown);
            // A free square of both maps lies under the button's middle.
            EXPECT_EQ(drawn(d).pixelColor(153, 135), c.map ? kFree : face);
        }
    });
}

TEST_F(CheckInSearchTest, AnyKeystrokeInEitherEditRemovesTheMapAtOnce)
{
    struct Case {
        const char* name;
        // A function rather than a pointer, because the table is built before the steps receive
        // the dialog that owns the edits.
        std::function<QWidget*(TforCheckIn&)> edit;
        Qt::Key key;
    };
    const Case cases[] = {
        {"flight, a digit", [](TforCheckIn& d) { return d.ediIdV->widget(); }, Qt::Key_0},
        {"flight, backspace", [](TforCheckIn& d) { return d.ediIdV->widget(); }, Qt::Key_Backspace},
        {"number, a digit", [](TforCheckIn& d) { return d.ediIdLoc->widget(); }, Qt::Key_1},
        {"number, backspace", [](TforCheckIn& d) { return d.ediIdLoc->widget(); }, Qt::Key_Backspace},
    };
    inCheckIn([&](TforCheckIn& d) {
        const QColor face = faceColour(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Searches anew for each row, since the previous row's keystroke took the map away.
            search(d, "7", "0");
            EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kFree);
            // Only the keystroke runs inside the count, so a repaint caused by the search cannot
            // satisfy it.
            EXPECT_GE(paintsDuring(d, [&] { QTest::keyClick(c.edit(d), c.key); }), 1);
            EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), face);
            releaseAt(d, centre(3, 0, 0).x(), centre(3, 0, 0).y()); // no map, no seat
        }
        // Covers all four rows: neither the searches nor the releases after the keystrokes may
        // show a message.
        EXPECT_TRUE(dialogs.texts().empty());
    });
    EXPECT_EQ(taken(7), (std::set<Seat>{{1, 2}, {2, 0}}));
}

} // namespace
