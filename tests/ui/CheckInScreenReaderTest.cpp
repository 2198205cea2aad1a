// Check-In (ui/UforCheckIn) as a screen reader reads it: the map named by its
// free seats, each seat by its row, column and state, the focus ending on the
// framed seat, and the map's summary heard after each search that draws it.
#include "testsupport/CheckInFixture.h"
#include "testsupport/FocusEvents.h"
#include "testsupport/Operator.h"
#include "ui/UforCheckIn.h"

#include <QAccessible>
#include <QTest>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using testsupport::forEverySeat;
using testsupport::takenOnSeven;

// What a screen reader reads as the name of the map's seat k.
QString seatName(TforCheckIn& d, int k)
{
    QAccessibleInterface* seat = QAccessible::queryAccessibleInterface(d.mapa->widget())->child(k);
    return seat != nullptr ? seat->text(QAccessible::Name) : QString();
}

class CheckInScreenReaderTest : public testsupport::CheckInFixture {};

// Tab onto the map: the map is told by its free count, then the framed seat,
// which is what a screen reader ends on.
TEST_F(CheckInScreenReaderTest, FocusEventsOnTheMapEndOnTheFramedSeat)
{
    inCheckIn([&](TforCheckIn& d) {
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
TEST_F(CheckInScreenReaderTest, AScreenReaderReadsEverySeatAndTheFreeCountBeforeAndAfterACheckIn)
{
    inCheckIn([&](TforCheckIn& d) {
        QAccessibleInterface* map = QAccessible::queryAccessibleInterface(d.mapa->widget());
        ASSERT_NE(map, nullptr);
        const auto noMapBeforeASearch = [&] {
            EXPECT_TRUE(map->state().invisible);
            EXPECT_EQ(map->childCount(), 0);
        };
        const auto everySeatOfSevenNamed = [&] {
            EXPECT_FALSE(map->state().invisible);
            EXPECT_EQ(map->text(QAccessible::Name), u"Vuelo 7: 10 asientos libres"_s);
            ASSERT_EQ(map->childCount(), 12);
            forEverySeat(3, 4, [&](int i, int j) {
                EXPECT_EQ(seatName(d, i * 4 + j),
                          QString(u"Fila %1, columna %2: %3"_s)
                              .arg(i + 1)
                              .arg(j + 1)
                              .arg(takenOnSeven(i, j) ? u"ocupado"_s : u"libre"_s));
                EXPECT_EQ(map->child(i * 4 + j)->role(), QAccessible::Button);
            });
        };
        const auto aCheckInCountsOneFreeSeatLess = [&] {
            releaseAt(d, centre(3, 0, 1).x(), centre(3, 0, 1).y());
            EXPECT_EQ(seatName(d, 1), u"Fila 1, columna 2: ocupado"_s);
            EXPECT_EQ(seatName(d, 0), u"Fila 1, columna 1: libre"_s);
            EXPECT_EQ(map->text(QAccessible::Name), u"Vuelo 7: 9 asientos libres"_s);
        };
        const auto aKeystrokeTakesTheMapAway = [&] {
            QTest::keyClick(d.ediIdV->widget(), Qt::Key_Backspace);
            EXPECT_TRUE(map->state().invisible);
            EXPECT_EQ(seatName(d, 0), QString()); // no flight behind a map not shown
        };

        noMapBeforeASearch();
        search(d, "5", "0");
        EXPECT_EQ(map->text(QAccessible::Name), u"Vuelo 5: 1 asiento libre"_s);
        search(d, "7", "0");
        ASSERT_NO_FATAL_FAILURE(everySeatOfSevenNamed());
        aCheckInCountsOneFreeSeatLess();
        aKeystrokeTakesTheMapAway();
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kDone}));
}

// The map appears away from the focus, which stays on the button: a screen
// reader hears its summary once per search that draws it, and nothing more
// than the message box when none does.
TEST_F(CheckInScreenReaderTest, AScreenReaderHearsTheMapsSummaryAfterEachSearchThatDrawsIt)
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
    inCheckIn([&](TforCheckIn& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            type(d.ediIdV, c.vuelo);
            type(d.ediIdLoc, c.numero);
            EXPECT_EQ(heardPressing(d, d.botBuscar), c.heard);
            EXPECT_TRUE(d.botBuscar->widget()->hasFocus());
        }
    });
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{kNoBooking, kCheckedIn}));
}

} // namespace
