// Check-In (ui/UforCheckIn) by keyboard alone: the operator types, tabs to
// Buscar Localizador and on to the map, moves the frame with the arrows and
// checks in with Space or Return, the map's keys doing what the mouse does.
#include "testsupport/CheckInFixture.h"
#include "testsupport/Operator.h"
#include "ui/UforCheckIn.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace {

// Types the text into whatever has the focus, key by key, through the window.
void typeKeys(TForm& d, const std::string& text)
{
    for (const char c : text)
        QTest::keyClick(d.window()->windowHandle(), c);
}

class CheckInKeyboardTest : public testsupport::CheckInFixture {};

// The operator never touches the mouse: types, tabs to the button and on to
// the map, moves the frame with the arrows and checks in with Space, four
// times, until the flight closes.
TEST_F(CheckInKeyboardTest, AWholeFlightChecksInByKeyboardOnly)
{
    ASSERT_TRUE(loadFlights(catalogue(), path("teclado.bin"),
                            {knownFlight(4, false, 2, 2, {{4, 0, 1}, {4, 1, 1}, {4, 2, 1}, {4, 3, 1}})}));
    struct Step {
        std::string numero;
        std::vector<Qt::Key> moves;
        Seat seat;
        std::string message;
    };
    const Step steps[] = {
        {"0", {}, {0, 0}, kDone},
        {"1", {Qt::Key_Right}, {1, 0}, kDone},
        {"2", {Qt::Key_Down, Qt::Key_Down}, {1, 1}, kDone}, // the second stops at the edge
        {"3", {Qt::Key_Left}, {0, 1}, kClosed},
    };
    inCheckIn([&](TforCheckIn& d) {
        const auto typeTheFlightAndTabOn = [&] {
            typeKeys(d, "4");
            press(d, Qt::Key_Tab);
        };
        // Over the number typed before; Space on Buscar Localizador, then on to the map.
        const auto searchTheNumberAndTabToTheMap = [&](const std::string& numero) {
            press(d, Qt::Key_A, Qt::ControlModifier);
            typeKeys(d, numero);
            press(d, Qt::Key_Tab);
            press(d, Qt::Key_Space);
            press(d, Qt::Key_Tab);
        };
        // The frame: a light ring and a dark one inside the framed square only.
        const auto expectTheFrameOnlyOn = [&](Seat seat) {
            const QImage framed = drawn(d);
            const QPoint corner = seatCorner(2, seat.first, seat.second);
            EXPECT_EQ(framed.pixelColor(corner + QPoint(3, 3)), QColor(Qt::white));
            EXPECT_EQ(framed.pixelColor(corner + QPoint(4, 4)), QColor(Qt::black));
            EXPECT_EQ(framed.pixelColor(corner + QPoint(15, 15)), kFree);
            EXPECT_EQ(framed.pixelColor(corner + QPoint(1, 1)), kFree);
            for (const QPoint other : {seatCorner(2, 0, 0), seatCorner(2, 1, 1)}) {
                if (other != corner) {
                    EXPECT_NE(framed.pixelColor(other + QPoint(3, 3)), QColor(Qt::white));
                }
            }
        };
        const auto backToTheNumber = [&] {
            press(d, Qt::Key_Tab, Qt::ShiftModifier);
            press(d, Qt::Key_Tab, Qt::ShiftModifier);
        };

        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        typeTheFlightAndTabOn();
        std::vector<std::string> messages;
        std::set<Seat> seats;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.numero);
            ASSERT_TRUE(d.ediIdLoc->widget()->hasFocus());
            searchTheNumberAndTabToTheMap(s.numero);
            ASSERT_TRUE(d.mapa->widget()->hasFocus());
            for (const Qt::Key move : s.moves)
                press(d, move);
            expectTheFrameOnlyOn(s.seat);

            press(d, Qt::Key_Space);
            messages.push_back(s.message);
            seats.insert(s.seat);
            EXPECT_EQ(dialogs.texts(), messages);
            EXPECT_EQ(taken(4), s.message == kClosed ? std::set<Seat>{} : seats);
            backToTheNumber();
        }
        EXPECT_FALSE(d.mapa->widget()->isVisible());
    });
    EXPECT_FALSE(holds(4));
}

// Return and keypad Enter on the focused Buscar Localizador search as a
// click does; Return on the map then checks in on the framed seat.
TEST_F(CheckInKeyboardTest, ReturnOnTheFocusedButtonSearchesAsAClickDoes)
{
    int numero = 0;
    for (const ButtonPress& w : buttonPresses()) {
        SCOPED_TRACE(w.name);
        dialogs.clearShown();
        inCheckIn([&](TforCheckIn& d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
            type(d.ediIdV, "8");
            type(d.ediIdLoc, "0");
            w.press(d, d.botBuscar);
            EXPECT_FALSE(d.mapa->widget()->isVisible());
            type(d.ediIdV, "7");
            type(d.ediIdLoc, std::to_string(numero));
            w.press(d, d.botBuscar);
            ASSERT_TRUE(d.mapa->widget()->isVisible());
            press(d, Qt::Key_Tab);
            ASSERT_TRUE(d.mapa->widget()->hasFocus());
            for (int down = 0; down < numero; ++down)
                press(d, Qt::Key_Down);
            press(d, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kNoFlight, kDone}));
        ++numero;
    }
    EXPECT_EQ(taken(7), (std::set<Seat>{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 0}}));
}

} // namespace
