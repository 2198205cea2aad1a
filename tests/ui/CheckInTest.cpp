// Check-In: the seat-map dialog opened by the main window, driven from
// inside its modal showing by typing, clicking and releasing the mouse over
// the map; what it drew is read back from the window's pixels.
#include "testsupport/MainWindowFixture.h"

#include "model/Utavion.h"
#include "testsupport/FocusEvents.h"
#include "testsupport/NoticesHeard.h"
#include "testsupport/Operator.h"
#include "ui/UforCheckIn.h"

#include <QAccessible>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

using testsupport::LocatorRecord;

const std::string kType = "Escriba un vuelo y reserva para continuar.";
const std::string kNoFlight = "No se encontro el vuelo.";
const std::string kNoBooking = "No se encontro la reserva.";
const std::string kCheckedIn = "La reserva ya se facturó.";
const std::string kDone = "Asiento facturado";
const std::string kClosed = "Asiento facturado, vuelo cerrado.";
const std::string kRefused = "Asiento no disponible.";

using Seat = std::pair<int, int>;

void typeKeys(TForm& d, const std::string& text)
{
    for (const char c : text)
        QTest::keyClick(d.window()->windowHandle(), c);
}

// What a screen reader reads as the name of the map's seat k.
QString seatName(TforCheckIn& d, int k)
{
    QAccessibleInterface* seat = QAccessible::queryAccessibleInterface(d.mapa->widget())->child(k);
    return seat != nullptr ? seat->text(QAccessible::Name) : QString();
}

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

// Flight 7: normal, 3 across and 4 down, seats (1,2) and (2,0) taken,
// reservations 0 to 5 booked, 6 checked in, 7 cancelled. Flight 9: low-cost,
// 1 x 2, number 0 booked, number 1 in the waiting state among the seated (as
// a data file may hold it) and number 2 queued. Flight 5: normal, one seat,
// one booking: its check-in closes it.
class CheckInTest : public testsupport::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        std::vector<LocatorRecord> siete;
        for (int k = 0; k < 6; ++k)
            siete.push_back({7, k, 1});
        siete.push_back({7, 6, 3});
        siete.push_back({7, 7, 0});
        ASSERT_TRUE(loadFlights(catalogue(), path("vuelos.bin"),
                                {knownFlight(7, false, 3, 4, siete, {1 * 4 + 2, 2 * 4 + 0}),
                                 knownFlight(9, true, 1, 2, {{9, 0, 1}, {9, 1, 2}}, {}, {{9, 2, 2}}),
                                 knownFlight(5, false, 1, 1, {{5, 0, 1}})}));
    }

    // The taken seats of a flight's matrix.
    std::set<Seat> taken(int id)
    {
        int pos = 0;
        if (!catalogue().buscarVuelo(id, pos))
            return {};
        const matrizBool& m = *catalogue().vueloEn(static_cast<unsigned>(pos))->getAvion()->getAsientos();
        std::set<Seat> seats;
        for (std::uint32_t i = 0; i < m.getFilas(); ++i)
            for (std::uint32_t j = 0; j < m.getColumnas(); ++j)
                if (bool t = false; m.consultarCasilla(i, j, t) && t)
                    seats.insert({static_cast<int>(i), static_cast<int>(j)});
        return seats;
    }

    // Runs the steps inside one check-in dialog.
    void inDialog(const std::function<void(TforCheckIn&)>& steps)
    {
        dialogs.onModal([&](TForm& form) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
            steps(dynamic_cast<TforCheckIn&>(form));
        });
        choose(main->CheckIn1);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
};

TEST_F(CheckInTest, SearchChecksInItsOrderAndShowsTheMapOnlyForABookingNotCheckedIn)
{
    struct Case {
        const char* name;
        std::string vuelo, numero;
        std::vector<Shown> shown;
        bool map;
    };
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
    inDialog([&](TforCheckIn& d) {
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

// Matrix rows go across, columns down: the two taken seats tell them apart,
// red and crossed out.
TEST_F(CheckInTest, EverySquareShowsItsSeat)
{
    inDialog([&](TforCheckIn& d) {
        search(d, "7", "0");
        const QImage image = drawn(d);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                SCOPED_TRACE(testing::Message() << "seat " << i << "," << j);
                const bool isTaken = (i == 1 && j == 2) || (i == 2 && j == 0);
                EXPECT_EQ(image.pixelColor(fillPoint(3, i, j)), isTaken ? kTaken : kFree);
                EXPECT_EQ(image.pixelColor(centre(3, i, j)), isTaken ? kCross : kFree);
            }
        }
    });
}

// A taken seat keeps its square, outline and red fill, with a black cross
// corner to corner inside the outline; a free seat is drawn as it always was.
TEST_F(CheckInTest, ATakenSeatIsCrossedOutAndAFreeOneIsPlainGreen)
{
    inDialog([&](TforCheckIn& d) {
        search(d, "7", "0");
        const QImage image = drawn(d);
        const QPoint free = seatCorner(3, 0, 0);
        for (int y = 0; y < kSeat; ++y)
            for (int x = 0; x < kSeat; ++x) {
                const bool outline = x == 0 || y == 0 || x == kSeat - 1 || y == kSeat - 1;
                ASSERT_EQ(image.pixelColor(free + QPoint(x, y)), outline ? kOutline : kFree) << x << "," << y;
            }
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
        const QPoint taken = seatCorner(3, 1, 2);
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(image.pixelColor(taken + p.at), p.colour);
        }
    });
}

// Seen without colour, or as a deuteranope sees it, a taken seat and a free
// one must differ at a glance: at least a fifth of the square's pixels more
// than 64 grey levels apart (a quarter of the range). The red and green
// alone are 1 level apart in greyscale and 33 for the deuteranope; the
// cross is black.
TEST_F(CheckInTest, ATakenSeatDiffersFromAFreeOneInGreyscaleAndToADeuteranope)
{
    struct Vision {
        const char* name;
        double (*grey)(const QColor&);
    };
    const Vision visions[] = {{"greyscale", greyOf}, {"deuteranopia", deuteranopeGreyOf}};
    inDialog([&](TforCheckIn& d) {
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
TEST_F(CheckInTest, TheFrameOnATakenSeatStaysWholeOverTheCross)
{
    inDialog([&](TforCheckIn& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        search(d, "7", "0");
        press(d, Qt::Key_Tab);
        ASSERT_TRUE(d.mapa->widget()->hasFocus());
        for (const Qt::Key move : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            press(d, move);
        const QImage image = drawn(d);
        const QPoint framed = seatCorner(3, 1, 2);
        const QPoint unframed = seatCorner(3, 2, 0);
        const auto onRing = [](int x, int y, int inset) {
            const int far = kSeat - 1 - inset;
            return std::max(std::abs(2 * x - (kSeat - 1)), std::abs(2 * y - (kSeat - 1))) == far - inset &&
                x >= inset && x <= far && y >= inset && y <= far;
        };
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

TEST_F(CheckInTest, TheMapSpansItsSizeCentredUnderTheButton)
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
        inDialog([&](TforCheckIn& d) {
            search(d, "1", "0");
            const QImage image = drawn(d);
            const QColor face = faceColour(d);
            const int middleY = 130;
            const int middleX = c.left + 15;
            struct Probe {
                int x, y;
                QColor colour;
            };
            const Probe probes[] = {
                {c.left, middleY, kOutline},       {c.left - 1, middleY, face},  {c.right - 1, middleY, kOutline},
                {c.right, middleY, face},          {middleX, kMapTop, kOutline}, {middleX, kMapTop - 1, face},
                {middleX, c.bottom - 1, kOutline}, {middleX, c.bottom, face},    {c.left + 1, kMapTop + 1, kFree},
            };
            for (const Probe& p : probes) {
                SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
                EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour);
            }
        });
    }
}

TEST_F(CheckInTest, ReleaseStrictlyInsideTheMapChecksInOnTheSeatUnderIt)
{
    struct Case {
        const char* name;
        std::string vuelo, numero;
        QPoint at;
        std::vector<std::string> messages;
        std::set<Seat> newlyTaken;
        Qt::MouseButton button = Qt::LeftButton;
    };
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
    inDialog([&](TforCheckIn& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const int id = std::stoi(c.vuelo);
            search(d, c.vuelo, c.numero);
            const std::set<Seat> before = taken(id);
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

TEST_F(CheckInTest, AfterACheckInTheSeatTurnsRedAndCrossedAndOnlyANewSearchGoesOn)
{
    inDialog([&](TforCheckIn& d) {
        search(d, "7", "0");
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kFree);
        EXPECT_GE(paintsDuring(d, [&] { releaseAt(d, centre(3, 0, 0).x(), centre(3, 0, 0).y()); }), 1);
        EXPECT_EQ(drawn(d).pixelColor(fillPoint(3, 0, 0)), kTaken);
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kCross);
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 1)), kFree);

        releaseAt(d, centre(3, 0, 1).x(), centre(3, 0, 1).y()); // does nothing now
        EXPECT_EQ(taken(7), (std::set<Seat>{{0, 0}, {1, 2}, {2, 0}}));

        click(d.botBuscar); // the same texts
        EXPECT_EQ(drawn(d).pixelColor(fillPoint(3, 0, 0)), kTaken);
        EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kCross);
        EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kDone, kCheckedIn}));
    });
}

TEST_F(CheckInTest, AnyKeystrokeInEitherEditRemovesTheMapAtOnce)
{
    struct Case {
        const char* name;
        std::function<QWidget*(TforCheckIn&)> edit;
        Qt::Key key;
    };
    const Case cases[] = {
        {"flight, a digit", [](TforCheckIn& d) { return d.ediIdV->widget(); }, Qt::Key_0},
        {"flight, backspace", [](TforCheckIn& d) { return d.ediIdV->widget(); }, Qt::Key_Backspace},
        {"number, a digit", [](TforCheckIn& d) { return d.ediIdLoc->widget(); }, Qt::Key_1},
        {"number, backspace", [](TforCheckIn& d) { return d.ediIdLoc->widget(); }, Qt::Key_Backspace},
    };
    inDialog([&](TforCheckIn& d) {
        const QColor face = faceColour(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            search(d, "7", "0");
            EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), kFree);
            EXPECT_GE(paintsDuring(d, [&] { QTest::keyClick(c.edit(d), c.key); }), 1);
            EXPECT_EQ(drawn(d).pixelColor(centre(3, 0, 0)), face);
            releaseAt(d, centre(3, 0, 0).x(), centre(3, 0, 0).y()); // no map, no seat
        }
        EXPECT_TRUE(dialogs.texts().empty());
    });
    EXPECT_EQ(taken(7), (std::set<Seat>{{1, 2}, {2, 0}}));
}

TEST_F(CheckInTest, TheLastSeatClosesTheFlightAndTheMapGoes)
{
    inDialog([&](TforCheckIn& d) {
        search(d, "5", "0");
        EXPECT_GE(paintsDuring(d, [&] { releaseAt(d, 153, 135); }), 1);
        EXPECT_EQ(drawn(d).pixelColor(153, 135), faceColour(d));
        releaseAt(d, 153, 135);
        click(d.botBuscar);
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kClosed, kNoFlight}));
    EXPECT_FALSE(holds(5));
    EXPECT_TRUE(holds(7));
    EXPECT_TRUE(holds(9));
}

// The map is read from the flight each time: a flight no longer held draws
// nothing and takes no click, and a map far wider than the window is drawn
// and hit where it shows.
TEST_F(CheckInTest, MapsOfAnySizeAndAVanishedFlightAreSafe)
{
    ASSERT_TRUE(
        loadFlights(catalogue(), path("grandes.bin"),
                    {knownFlight(1, false, 1001, 1, {{1, 0, 1}}), knownFlight(2, false, 3000000000u, 0, {{2, 0, 1}}),
                     knownFlight(3, false, 1, 1, {{3, 0, 1}})}));
    inDialog([&](TforCheckIn& d) {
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

// The operator never touches the mouse: types, tabs to the button and on to
// the map, moves the frame with the arrows and checks in with Space, four
// times, until the flight closes.
TEST_F(CheckInTest, AWholeFlightChecksInByKeyboardOnly)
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
    inDialog([&](TforCheckIn& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        typeKeys(d, "4");
        press(d, Qt::Key_Tab);
        std::vector<std::string> messages;
        std::set<Seat> seats;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.numero);
            ASSERT_TRUE(d.ediIdLoc->widget()->hasFocus());
            press(d, Qt::Key_A, Qt::ControlModifier);
            typeKeys(d, s.numero);
            press(d, Qt::Key_Tab);
            press(d, Qt::Key_Space); // Buscar Localizador
            press(d, Qt::Key_Tab);
            ASSERT_TRUE(d.mapa->widget()->hasFocus());
            for (const Qt::Key move : s.moves)
                press(d, move);
            // The frame: a light ring and a dark one inside the framed square only.
            const QImage framed = drawn(d);
            const QPoint corner = seatCorner(2, s.seat.first, s.seat.second);
            EXPECT_EQ(framed.pixelColor(corner + QPoint(3, 3)), QColor(Qt::white));
            EXPECT_EQ(framed.pixelColor(corner + QPoint(4, 4)), QColor(Qt::black));
            EXPECT_EQ(framed.pixelColor(corner + QPoint(15, 15)), kFree);
            EXPECT_EQ(framed.pixelColor(corner + QPoint(1, 1)), kFree);
            for (const QPoint other : {seatCorner(2, 0, 0), seatCorner(2, 1, 1)}) {
                if (other != corner) {
                    EXPECT_NE(framed.pixelColor(other + QPoint(3, 3)), QColor(Qt::white));
                }
            }

            press(d, Qt::Key_Space);
            messages.push_back(s.message);
            seats.insert(s.seat);
            EXPECT_EQ(dialogs.texts(), messages);
            EXPECT_EQ(taken(4), s.message == kClosed ? std::set<Seat>{} : seats);
            press(d, Qt::Key_Tab, Qt::ShiftModifier);
            press(d, Qt::Key_Tab, Qt::ShiftModifier);
        }
        EXPECT_FALSE(d.mapa->widget()->isVisible());
    });
    EXPECT_FALSE(holds(4));
}

// Return and keypad Enter on the focused Buscar Localizador search as a
// click does; Return on the map then checks in on the framed seat.
TEST_F(CheckInTest, ReturnOnTheFocusedButtonSearchesAsAClickDoes)
{
    int numero = 0;
    for (const ButtonPress& w : buttonPresses()) {
        SCOPED_TRACE(w.name);
        dialogs.clearShown();
        inDialog([&](TforCheckIn& d) {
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

// Tab onto the map: the map is told by its free count, then the framed seat,
// which is what a screen reader ends on.
TEST_F(CheckInTest, FocusEventsOnTheMapEndOnTheFramedSeat)
{
    inDialog([&](TforCheckIn& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        search(d, "7", "0");
        FocusEvents events;
        press(d, Qt::Key_Tab);
        ASSERT_TRUE(d.mapa->widget()->hasFocus());
        EXPECT_EQ(events.names(),
                  (std::vector<std::string>{"Vuelo 7: 10 asientos libres", "Fila 1, columna 1: libre"}));
        EXPECT_EQ(events.heard().back().role, QAccessible::Button);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(d.mapa->widget())->text(QAccessible::Name),
                  u"Vuelo 7: 10 asientos libres"_s);
        events.clear();
        press(d, Qt::Key_Down);
        EXPECT_EQ(events.names(), std::vector<std::string>{"Fila 1, columna 2: libre"});
    });
}

// Matrix rows are read as "Fila", columns as "Columna", both from one; the
// seats are numbered down each column of squares, then across.
TEST_F(CheckInTest, AScreenReaderReadsEverySeatAndTheFreeCountBeforeAndAfterACheckIn)
{
    inDialog([&](TforCheckIn& d) {
        QAccessibleInterface* map = QAccessible::queryAccessibleInterface(d.mapa->widget());
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->state().invisible);
        EXPECT_EQ(map->childCount(), 0);

        search(d, "5", "0");
        EXPECT_EQ(map->text(QAccessible::Name), u"Vuelo 5: 1 asiento libre"_s);

        search(d, "7", "0");
        EXPECT_FALSE(map->state().invisible);
        EXPECT_EQ(map->text(QAccessible::Name), u"Vuelo 7: 10 asientos libres"_s);
        ASSERT_EQ(map->childCount(), 12);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                SCOPED_TRACE(testing::Message() << "seat " << i << "," << j);
                const bool isTaken = (i == 1 && j == 2) || (i == 2 && j == 0);
                EXPECT_EQ(seatName(d, i * 4 + j),
                          QString(u"Fila %1, columna %2: %3"_s)
                              .arg(i + 1)
                              .arg(j + 1)
                              .arg(isTaken ? u"ocupado"_s : u"libre"_s));
                EXPECT_EQ(map->child(i * 4 + j)->role(), QAccessible::Button);
            }
        }

        releaseAt(d, centre(3, 0, 1).x(), centre(3, 0, 1).y());
        EXPECT_EQ(seatName(d, 1), u"Fila 1, columna 2: ocupado"_s);
        EXPECT_EQ(seatName(d, 0), u"Fila 1, columna 1: libre"_s);
        EXPECT_EQ(map->text(QAccessible::Name), u"Vuelo 7: 9 asientos libres"_s);

        QTest::keyClick(d.ediIdV->widget(), Qt::Key_Backspace);
        EXPECT_TRUE(map->state().invisible);
        EXPECT_EQ(seatName(d, 0), QString()); // no flight behind a map not shown
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kDone}));
}

// The map appears away from the focus, which stays on the button: a screen
// reader hears its summary once per search that draws it, and nothing more
// than the message box when none does.
TEST_F(CheckInTest, AScreenReaderHearsTheMapsSummaryAfterEachSearchThatDrawsIt)
{
    struct Case {
        const char* name;
        std::string vuelo, numero;
        std::vector<QString> heard;
    };
    const Case cases[] = {
        {"booked", "7", "0", {QStringLiteral("Vuelo 7: 10 asientos libres")}},
        {"the same again", "7", "1", {QStringLiteral("Vuelo 7: 10 asientos libres")}},
        {"one seat", "5", "0", {QStringLiteral("Vuelo 5: 1 asiento libre")}},
        {"no such booking", "7", "8", {}},
        {"checked in already", "7", "6", {}},
    };
    inDialog([&](TforCheckIn& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            type(d.ediIdV, c.vuelo);
            type(d.ediIdLoc, c.numero);
            d.botBuscar->widget()->setFocus();
            NoticesHeard notices;
            press(d, Qt::Key_Space);
            EXPECT_EQ(notices.heard(), c.heard);
            EXPECT_TRUE(d.botBuscar->widget()->hasFocus());
        }
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kNoBooking, kCheckedIn}));
}

} // namespace
