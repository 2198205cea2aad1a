// What every flight does, of either kind (model/Utvuelo.h): its values as
// given, in its place in the record; the random size of a new seat map; the
// route test; check-in, which both kinds share. What each kind adds is in
// VueloNormalTest and VueloBajoCosteTest.
#include "model/Utcompany.h"
#include "model/Utvuelobajocoste.h"
#include "model/Utvuelonormal.h"
#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Flight.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <memory>

namespace {

using namespace testsupport;

// Builds either kind behind the base pointer, so one loop body can check what both share. The
// caller fixes the seat map at filas by columnas, where a flight built plainly draws its size at
// random.
std::unique_ptr<tVuelo> conAsientos(bool bajoCoste, int filas, int columnas)
{
    if (bajoCoste)
        return std::make_unique<FlightWithSeats<tVueloBajoCoste>>(filas, columnas);
    return std::make_unique<FlightWithSeats<tVueloNormal>>(filas, columnas);
}

} // namespace

// A new flight is saved with every value it was given, as given, in its place
// in the record, with its seat map all free and no reservations: a field
// swapped or changed between the constructor and the file shows in the bytes.
TEST(tVuelo, NewFlightIsSavedWithEveryValueInItsPlace)
{
    // One row gives both the arguments of insertarVuelo and the expected record, so a value cannot
    // differ between the two by a slip in the test.
    struct Caso {
        const char* nombre;
        bool bajoCoste;
        const char *origen, *destino;
        int salidaHoras, salidaMinutos, duracionHoras, duracionMinutos;
        const char* compania;
        int id, precio;
    };
    // The second row holds hour 25, minute 75 and a duration of -1 hours and INT_MIN minutes: they
    // must reach the file unchanged, neither clamped nor carried over. Its two cities are in
    // different encodings, \xC3\xBC being ü in UTF-8 and \xE1 being á in Windows-1252, and their
    // bytes must not be converted either.
    const Caso casos[] = {
        {"normal", false, "Madrid", "Roma", 9, 5, 2, 30, "Zorvik", 120, 80},
        {"low-cost, values out of range, texts in UTF-8 and Windows-1252", true, "Z\xC3\xBCrich", "M\xE1laga", 25, 75,
         -1, INT_MIN, "Bajo Coste", -5, INT_MAX},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        tCompany c;
        ASSERT_TRUE(
            c.insertarVuelo(caso.bajoCoste, caso.origen, caso.destino, tHora(caso.salidaHoras, caso.salidaMinutos),
                            tHora(caso.duracionHoras, caso.duracionMinutos), caso.compania, caso.id, caso.precio));
        // The map's size is the one thing chosen at random.
        const matrizBool* asientos = c.vueloEn(0)->getAvion()->getAsientos();
        // The expected record takes the size just read from the flight, so the comparison holds
        // whatever size was drawn.
        const testsupport::FlightRecord registro = testsupport::flight(caso.id)
                                                       .lowCost(caso.bajoCoste)
                                                       .departure(caso.salidaHoras, caso.salidaMinutos)
                                                       .duration(caso.duracionHoras, caso.duracionMinutos)
                                                       .price(caso.precio)
                                                       .route(caso.origen, caso.destino)
                                                       .company(caso.compania)
                                                       .seats(asientos->getFilas(), asientos->getColumnas());
        // The whole file is compared, not one field after another, so a byte too many or too few
        // fails as well as a wrong value.
        EXPECT_EQ(testsupport::savedBytes(c), testsupport::dataFile({registro}).str());
    }
}

TEST(tVuelo, ComparesByIdentifierAsASignedNumber)
{
    // The identifiers are 120 and -5. Read as unsigned, -5 would become a huge number and sort
    // last, so only a signed comparison puts menor first. The two flights are also of different
    // kinds, which the order must ignore.
    tVueloNormal vuelo("Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", 120, 80);
    tVueloBajoCoste menor("Roma", "Madrid", tHora(0, 0), tHora(0, 0), "", -5, 0);
    EXPECT_TRUE(menor < vuelo);
    EXPECT_FALSE(vuelo < menor);
    // Less-than must be strict: a flight never comes before itself, which sorting algorithms rely
    // on.
    EXPECT_FALSE(vuelo < vuelo);
}

// Stored "Málaga" in Windows-1252, "Córdoba" in UTF-8: what counts is what
// the texts read, case, accents and blanks included.
TEST(tVuelo, RouteTestComparesWhatTheTextsRead)
{
    // A hex escape swallows every hex digit after it. These texts work because an l or an r
    // follows; before a letter from a to f the literal would have to be split in two.
    tVueloNormal vuelo("M\xE1laga", "C\xC3\xB3rdoba", tHora(9, 5), tHora(2, 30), "Zorvik", 120, 80);
    // The first four rows pair both encodings of each end and must all match. Each later row
    // changes one thing: a capital, an accent, a trailing blank, the direction, or a destination
    // left empty.
    const struct {
        const char *origen, *destino;
        bool igual;
    } rows[] = {
        {"M\xE1laga", "C\xC3\xB3rdoba", true},
        {"M\xC3\xA1laga", "C\xF3rdoba", true},
        {"M\xC3\xA1laga", "C\xC3\xB3rdoba", true},
        {"M\xE1laga", "C\xF3rdoba", true},
        {"m\xE1laga", "C\xF3rdoba", false},
        {"Malaga", "C\xF3rdoba", false},
        {"M\xE1laga ", "C\xF3rdoba", false},
        {"C\xF3rdoba", "M\xE1laga", false},
        {"M\xE1laga", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.origen) + "->" + row.destino);
        EXPECT_EQ(vuelo.mismoTrayecto(row.origen, row.destino), row.igual);
    }
}

TEST(tVuelo, NewFlightGetsARandomMapOfOneToFiveRowsAndOneToTenColumns)
{
    for (bool bajoCoste : {false, true}) {
        SCOPED_TRACE(bajoCoste ? "bajo coste" : "normal");
        std::unique_ptr<tVuelo> vuelo;
        if (bajoCoste)
            vuelo = std::make_unique<tVueloBajoCoste>("A", "B", tHora(1, 0), tHora(1, 0), "C", 1, 10);
        else
            vuelo = std::make_unique<tVueloNormal>("A", "B", tHora(1, 0), tHora(1, 0), "C", 1, 10);
        const tAvion* avion = vuelo->getAvion();
        ASSERT_NE(avion, nullptr);
        const unsigned filas = avion->getAsientos()->getFilas();
        const unsigned columnas = avion->getAsientos()->getColumnas();
        EXPECT_GE(filas, 1u);
        EXPECT_LE(filas, 5u);
        EXPECT_GE(columnas, 1u);
        EXPECT_LE(columnas, 10u);
        // The capacity must follow from the map drawn: 3 rows of 4 columns would give 12, and the
        // limits above allow 1 to 50.
        EXPECT_EQ(avion->getCapacidad(), static_cast<int>(filas * columnas));
        EXPECT_EQ(avion->getReservadas(), 0);
        EXPECT_EQ(avion->getFacturadas(), 0);
    }
}

TEST(tVuelo, FlightsBuiltWithinOneSecondGetMapsOfTheSameSize)
{
    // Retried when the clock ticks over between the two constructions.
    for (int intento = 0; intento < 5; ++intento) {
        // Equal readings before and after the two constructions prove that both fell within one
        // second. If the readings differ, the sizes may rightly differ too, so that attempt says
        // nothing and is dropped.
        const std::time_t antes = std::time(nullptr);
        tVueloNormal uno("A", "B", tHora(1, 0), tHora(1, 0), "C", 1, 10);
        tVueloBajoCoste otro("A", "B", tHora(1, 0), tHora(1, 0), "C", 2, 10);
        if (std::time(nullptr) != antes)
            continue;
        EXPECT_EQ(uno.getAvion()->getAsientos()->getFilas(), otro.getAvion()->getAsientos()->getFilas());
        EXPECT_EQ(uno.getAvion()->getAsientos()->getColumnas(), otro.getAvion()->getAsientos()->getColumnas());
        // One attempt within a single second is enough; the failure below is reached only when all
        // five were dropped.
        return;
    }
    FAIL() << "the clock ticked during every attempt";
}

TEST(tVuelo, CheckInTakesTheSeatAndMarksTheReservationOnBothKinds)
{
    for (bool bajoCoste : {false, true}) {
        SCOPED_TRACE(bajoCoste ? "bajo coste" : "normal");
        auto vuelo = conAsientos(bajoCoste, 2, 2);
        // Starts at 99 so that the 0 expected afterwards must have been written by the search,
        // which sets the position even when it finds nothing.
        unsigned pos = 99;
        EXPECT_FALSE(vuelo->posicionReserva(0, pos));
        EXPECT_EQ(pos, 0u);

        // The numbers are read back from the bookings rather than taken to be 0 and 1, so the test
        // does not depend on how each kind numbers them.
        const tLocalizador a = book(*vuelo);
        const tLocalizador b = book(*vuelo);
        tLocalizador loc(120, a.getNumero());
        ASSERT_TRUE(vuelo->facturar(loc, 1, 0));
        // Check-in updates the caller's locator as well as the reservation in the list; the list's
        // own copy is read back next.
        EXPECT_EQ(loc.descripcion(), tLocalizador(120, a.getNumero(), facturado).descripcion());
        tLocalizador leido;
        ASSERT_TRUE(vuelo->buscarReserva(a.getNumero(), leido));
        EXPECT_TRUE(leido.estaFacturado());
        // A checked-in passenger still counts as reserved: two bookings and one check-in give 2
        // and 1, not 1 and 1.
        EXPECT_EQ(vuelo->getAvion()->getFacturadas(), 1);
        EXPECT_EQ(vuelo->getAvion()->getReservadas(), 2);

        // A taken seat refuses the next passenger, who stays booked.
        tLocalizador otro(120, b.getNumero());
        EXPECT_FALSE(vuelo->facturar(otro, 1, 0));
        EXPECT_EQ(otro.descripcion(), tLocalizador(120, b.getNumero()).descripcion());
        ASSERT_TRUE(vuelo->buscarReserva(b.getNumero(), leido));
        EXPECT_EQ(stateWord(leido), "reservado.");
        // Rows and columns run from 0 to 1 here, so row 2 is just past the end and column -1 just
        // before the start. Both are refused without changing the count.
        EXPECT_FALSE(vuelo->facturar(otro, 2, 0));
        EXPECT_FALSE(vuelo->facturar(otro, 0, -1));
        EXPECT_EQ(vuelo->getAvion()->getFacturadas(), 1);
    }
}

TEST(tVuelo, CheckInForANumberNobodyHoldsTakesNoSeat)
{
    for (bool bajoCoste : {false, true}) {
        SCOPED_TRACE(bajoCoste ? "bajo coste" : "normal");
        auto vuelo = conAsientos(bajoCoste, 1, 2);
        book(*vuelo);
        tLocalizador loc(120, 7);
        EXPECT_FALSE(vuelo->facturar(loc, 0, 0));
        EXPECT_EQ(loc.descripcion(), tLocalizador(120, 7).descripcion());
        EXPECT_EQ(vuelo->getAvion()->getFacturadas(), 0);
        // Starts true, so the false expected below can only come from consultarCasilla.
        bool ocupado = true;
        ASSERT_TRUE(vuelo->getAvion()->getAsientos()->consultarCasilla(0, 0, ocupado));
        EXPECT_FALSE(ocupado);
        tLocalizador leido;
        EXPECT_FALSE(vuelo->buscarReserva(7, leido));
    }
}

TEST(tVuelo, OnlyABookedReservationChecksIn)
{
    // A cancelled booking, or a passenger already seated, takes no second seat.
    for (bool bajoCoste : {false, true}) {
        SCOPED_TRACE(bajoCoste ? "bajo coste" : "normal");
        auto vuelo = conAsientos(bajoCoste, 2, 2);
        book(*vuelo);
        book(*vuelo);
        tLocalizador sentado(120, 0);
        ASSERT_TRUE(vuelo->facturar(sentado, 0, 0));
        // Seat 0, 1 is free, so this refusal comes from the state of the reservation and not from
        // the seat.
        EXPECT_FALSE(vuelo->facturar(sentado, 0, 1));
        // A cancelled entry stays in the list as libre and buscarReserva still finds it. Finding
        // the number is therefore not enough for check-in, which must also look at the state.
        if (!bajoCoste) {
            ASSERT_TRUE(vuelo->eliminarReserva(tLocalizador(120, 1)));
            tLocalizador cancelado(120, 1);
            EXPECT_FALSE(vuelo->facturar(cancelado, 1, 1));
            tLocalizador leido;
            ASSERT_TRUE(vuelo->buscarReserva(1, leido));
            EXPECT_TRUE(leido.estaLibre());
        }
        EXPECT_EQ(vuelo->getAvion()->getFacturadas(), 1);
        bool ocupado = true;
        ASSERT_TRUE(vuelo->getAvion()->getAsientos()->consultarCasilla(0, 1, ocupado));
        EXPECT_FALSE(ocupado);
    }
}

TEST(tVuelo, CheckInIsCompleteWhenEverySeatIsTaken)
{
    FlightWithSeats<tVueloNormal> vuelo(2, 2);
    tLocalizador loc = book(vuelo);
    const int asientos[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto& asiento : asientos) {
        EXPECT_FALSE(vuelo.facturacionCompleta());
        // Seats are taken on the plane directly, with a single booking in the flight: completeness
        // depends on occupied seats, not on reservations. It is tested with 0, 1, 2 and 3 of the 4
        // seats taken before it may turn true.
        ASSERT_TRUE(vuelo.getAvion()->ocuparAsiento(asiento[0], asiento[1]));
    }
    EXPECT_TRUE(vuelo.facturacionCompleta());
    EXPECT_FALSE(vuelo.facturar(loc, 0, 0));
}
