// The catalogue (model/Utcompany.h): flights kept in identifier order, at
// most a hundred, each identifier once; bookings and check-ins forwarded to
// the flight named, and the check-in that takes the last seat closing it.
#include "model/Utcompany.h"
#include "model/Utvuelobajocoste.h"
#include "model/Utvuelonormal.h"
#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Flight.h"
#include "testsupport/Samples.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Route, times and company are fixed, so tests vary just the identifier, the kind and the price.
// The result is the catalogue's own answer, false when it refuses the flight.
bool insertar(tCompany& company, int id, bool bajoCoste = false, int precio = 80)
{
    return company.insertarVuelo(bajoCoste, "Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", id, precio);
}

using testsupport::ids;

// Gives the flight's place in the catalogue, or -1 when it is not found. Places start at 0, so -1
// cannot be mistaken for one, and whatever a failed search leaves in pos is ignored.
int posicionDe(tCompany& company, int id)
{
    int pos = -99;
    return company.buscarVuelo(id, pos) ? pos : -1;
}

} // namespace

TEST(tCompany, AnEmptyCatalogueFindsNothingAndChangesNothing)
{
    tCompany company;
    EXPECT_EQ(company.numVuelos(), 0);
    // No flight can be at -99, so finding it unchanged shows that the failed search did not write
    // to pos.
    int pos = -99;
    EXPECT_FALSE(company.buscarVuelo(0, pos));
    EXPECT_EQ(pos, -99);
    EXPECT_FALSE(company.eliminarVuelo(0));
    tLocalizador loc(0, 0);
    EXPECT_FALSE(company.reservar(0, loc));
    EXPECT_FALSE(company.eliminarReserva(loc));
    EXPECT_FALSE(company.buscarReserva(loc));
    EXPECT_FALSE(company.facturar(loc, 0, 0));
    // Locators are compared through their description, so a failed call that altered the number or
    // the state would show up here.
    EXPECT_EQ(loc.descripcion(), tLocalizador(0, 0).descripcion());
    EXPECT_EQ(company.vueloEn(0), nullptr); // the end marker's null pointer
    EXPECT_EQ(company.numVuelos(), 0);
}

TEST(tCompany, KeepsFlightsInSignedIdentifierOrder)
{
    // The signed row holds both ends of int. Ordering by subtraction would overflow there, as in
    // INT_MAX - (-5), so the identifiers have to be compared directly.
    const struct {
        const char* nombre;
        std::vector<int> insertados, orden;
    } rows[] = {
        {"30 10 20", {30, 10, 20}, {10, 20, 30}},
        {"descending", {5, 4, 3}, {3, 4, 5}},
        {"signed", {0, -5, INT_MAX, INT_MIN}, {INT_MIN, -5, 0, INT_MAX}},
        {"zigzag", {1, 5, 3, 4, 2}, {1, 2, 3, 4, 5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nombre);
        tCompany company;
        // Odd identifiers become low-cost flights, which mixes both kinds in one order. The test
        // is != 0 because -5 % 2 is -1 in C++.
        for (int id : row.insertados)
            ASSERT_TRUE(insertar(company, id, id % 2 != 0));
        EXPECT_EQ(ids(company), row.orden);
        for (std::size_t i = 0; i < row.orden.size(); ++i)
            EXPECT_EQ(posicionDe(company, row.orden[i]), static_cast<int>(i));
        // No row inserts 6. Its place would be before the first flight in one row, after the last
        // in two, and between 0 and INT_MAX in the signed one.
        EXPECT_EQ(posicionDe(company, 6), -1);
    }
}

TEST(tCompany, RefusesATakenIdentifierWhateverTheKind)
{
    for (bool bajoCoste : {false, true}) {
        SCOPED_TRACE(bajoCoste ? "bajo coste held" : "normal held");
        tCompany company;
        ASSERT_TRUE(insertar(company, 7, bajoCoste, 100));
        for (bool otro : {false, true})
            EXPECT_FALSE(insertar(company, 7, otro, 200));
        ASSERT_EQ(company.numVuelos(), 1);
        tVuelo* vuelo = company.vueloEn(0);
        // The held flight was priced 100 and the refused ones 200, so a replacement would be seen
        // in the price even when the kind is the same.
        EXPECT_EQ(vuelo->getPrecio(), 100);
        EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(vuelo) != nullptr, bajoCoste);
    }
}

TEST(tCompany, HoldsAtMostAHundredFlights)
{
    tCompany company;
    // Identifiers go 0, 10, up to 990, leaving gaps where a new one could be placed.
    for (int id = 0; id < MAX_VUELOS; ++id)
        ASSERT_TRUE(insertar(company, id * 10, id % 3 == 0));
    EXPECT_EQ(company.numVuelos(), 100);
    // Neither -1 nor 5 is taken, so only the full catalogue can be the reason for refusing them:
    // one would go in front, the other between 0 and 10.
    EXPECT_FALSE(insertar(company, -1));
    EXPECT_FALSE(insertar(company, 5, true));
    EXPECT_EQ(company.numVuelos(), 100);
    for (unsigned pos : {100u, 101u, 1000u, UINT_MAX}) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(company.vueloEn(pos), nullptr);
    }
    EXPECT_EQ(company.vueloEn(99)->getId(), 990);

    // One removal frees one place. The new flight 5 then lands at position 1, between 0 and 10,
    // and not where 500 was.
    ASSERT_TRUE(company.eliminarVuelo(500));
    EXPECT_TRUE(insertar(company, 5));
    EXPECT_EQ(company.numVuelos(), 100);
    EXPECT_EQ(posicionDe(company, 5), 1);
}

TEST(tCompany, RemovingAFlightMovesTheLaterOnesDown)
{
    tCompany company;
    for (int id : {10, 20, 30, 40})
        ASSERT_TRUE(insertar(company, id, id == 20));
    EXPECT_TRUE(company.eliminarVuelo(10));
    EXPECT_FALSE(company.eliminarVuelo(10));
    EXPECT_EQ(posicionDe(company, 20), 0);
    EXPECT_EQ(posicionDe(company, 30), 1);
    EXPECT_EQ(posicionDe(company, 40), 2);
    EXPECT_TRUE(company.eliminarVuelo(30));
    EXPECT_EQ(ids(company), (std::vector<int>{20, 40}));
    EXPECT_EQ(company.numVuelos(), 2);
}

TEST(tCompany, ForwardsReservationsToTheFlightNamedByIdentifier)
{
    tCompany company;
    ASSERT_TRUE(insertar(company, 10));
    ASSERT_TRUE(insertar(company, 20, true));
    // The first booking gets number 0 in both kinds of flight, so one expected locator serves for
    // each.
    for (int id : {10, 20}) {
        SCOPED_TRACE(id);
        tLocalizador loc;
        ASSERT_TRUE(company.reservar(id, loc));
        EXPECT_EQ(loc.descripcion(), tLocalizador(id, 0, reservado).descripcion());

        // Built without a state; the search has to fill it in from the booking held.
        tLocalizador buscado(id, 0);
        ASSERT_TRUE(company.buscarReserva(buscado));
        EXPECT_EQ(testsupport::stateWord(buscado), "reservado.");
        // Number 1 is never handed out here, as each flight is booked once, so the other flight
        // must not answer for it.
        tLocalizador ajeno(id == 10 ? 20 : 10, 1);
        EXPECT_FALSE(company.buscarReserva(ajeno));

        EXPECT_TRUE(company.eliminarReserva(tLocalizador(id, 0)));
        EXPECT_EQ(company.vueloEn(id == 10 ? 0 : 1)->getAvion()->getReservadas(), 0);
    }
    tLocalizador loc;
    // 15 falls between the two flights held, where a lookup that settled for the nearest place
    // would book on the wrong one.
    EXPECT_FALSE(company.reservar(15, loc));
    EXPECT_EQ(loc.descripcion(), tLocalizador().descripcion());
    EXPECT_FALSE(company.eliminarReserva(tLocalizador(15, 0)));
}

TEST(tCompany, TheCheckInThatTakesTheLastSeatClosesTheFlight)
{
    for (bool bajoCoste : {false, true}) {
        SCOPED_TRACE(bajoCoste ? "bajo coste" : "normal");
        tCompany company;
        ASSERT_TRUE(insertar(company, 5));
        ASSERT_TRUE(insertar(company, 7, bajoCoste));
        // Flights 5 and 9 surround flight 7, so closing it must remove the middle one and leave
        // its neighbours.
        ASSERT_TRUE(insertar(company, 9));
        const tAvion* avion = company.vueloEn(1)->getAvion();
        // The size of a new map is not fixed, so it is read from the flight. It is copied into
        // plain ints because the flight leaves the catalogue at the last check-in, while the loops
        // still use the sizes.
        const int filas = static_cast<int>(avion->getAsientos()->getFilas());
        const int columnas = static_cast<int>(avion->getAsientos()->getColumnas());
        // Low-cost bookings beyond the seats wait; they go with the flight.
        for (int i = 0; i < filas * columnas + 2; ++i) {
            tLocalizador loc;
            // On a map of 2 by 3 there are eight attempts: the normal flight accepts six, the
            // low-cost one all eight, the last two waiting.
            EXPECT_EQ(company.reservar(7, loc), bajoCoste || i < filas * columnas);
        }
        // Numbers were given from 0 in booking order, so counting up along with the seats uses
        // exactly the seated bookings and never reaches a waiting one.
        int numero = 0;
        for (int f = 0; f < filas; ++f)
            for (int c = 0; c < columnas; ++c) {
                const bool ultimo = f == filas - 1 && c == columnas - 1;
                tLocalizador loc(7, numero++);
                ASSERT_TRUE(company.facturar(loc, f, c));
                EXPECT_TRUE(loc.estaFacturado());
                // The flight stays at position 1 until the final seat, and is gone as soon as that
                // call returns.
                EXPECT_EQ(posicionDe(company, 7), ultimo ? -1 : 1);
            }
        EXPECT_EQ(company.numVuelos(), 2);
        EXPECT_EQ(ids(company), (std::vector<int>{5, 9}));
    }
}

TEST(tCompany, CheckInMissesChangeNothing)
{
    tCompany company;
    ASSERT_TRUE(insertar(company, 7));
    tLocalizador loc;
    ASSERT_TRUE(company.reservar(7, loc));
    // Each row is wrong in one respect only, with flight 7 and booking 0 being the valid pair. Row
    // 5 is outside whatever size the map got, since new maps have at most five rows, 0 to 4.
    const struct {
        const char* nombre;
        int vuelo, numero, fila, columna;
    } rows[] = {
        {"unknown flight", 8, 0, 0, 0},
        {"unknown number", 7, 3, 0, 0},
        {"seat outside the map", 7, 0, 5, 0},
        {"negative seat", 7, 0, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nombre);
        tLocalizador pedido(row.vuelo, row.numero);
        EXPECT_FALSE(company.facturar(pedido, row.fila, row.columna));
        EXPECT_EQ(company.vueloEn(0)->getAvion()->getFacturadas(), 0);
    }
    EXPECT_EQ(company.numVuelos(), 1);
}

TEST(tCompany, ALoadedLowCostFlightStopsBookingWhenItsNumbersRunOut)
{
    // A new booking takes the number after the highest one loaded. From INT_MAX - 2 that is
    // INT_MAX - 1, which is accepted. From INT_MAX - 1 it would be INT_MAX, which is refused, as
    // no int could follow it.
    const struct {
        const char* nombre;
        int mayor; // the highest number the file holds
        bool reserva;
    } rows[] = {
        {"room left", INT_MAX - 2, true},
        {"only the largest int left", INT_MAX - 1, false},
        {"largest int held", INT_MAX, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nombre);
        tCompany company;
        ASSERT_TRUE(testsupport::loadBytes(
            company, testsupport::dataFile({testsupport::knownFlight(9, true, 1, 1, {{9, row.mayor, 1}})}).str()));
        tLocalizador loc;
        EXPECT_EQ(company.reservar(9, loc), row.reserva);
        // The accepted booking waits because the loaded one holds the only seat. A refused one
        // must leave the locator as it was built.
        const tLocalizador esperado = row.reserva ? tLocalizador(9, INT_MAX - 1, esperando) : tLocalizador();
        EXPECT_EQ(loc.descripcion(), esperado.descripcion());
    }
}

// Each catalogue goes on as the other was: its flights, their order and room
// for more, with every flight still owned once (ASan sees a double free).
TEST(tCompany, IntercambiarTradesEveryFlight)
{
    tCompany una;
    tCompany otra;
    for (int id : {5, 1, 3})
        ASSERT_TRUE(insertar(una, id));
    ASSERT_TRUE(insertar(otra, 9, true));
    // Booked on flight 3 before the trade and looked up in the other catalogue after it, to show
    // that bookings travel with their flight.
    tLocalizador loc;
    ASSERT_TRUE(una.reservar(3, loc));

    una.intercambiar(otra);
    EXPECT_EQ(ids(una), std::vector<int>{9});
    EXPECT_EQ(ids(otra), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(otra.buscarReserva(loc));
    // Inserting after the trade checks that each count and order went along with the flights: 2
    // goes before 9, 4 between 3 and 5, and 5 is now a duplicate in otra.
    EXPECT_TRUE(insertar(una, 2));
    EXPECT_TRUE(insertar(otra, 4));
    EXPECT_FALSE(insertar(otra, 5));
    EXPECT_EQ(ids(una), (std::vector<int>{2, 9}));
    EXPECT_EQ(ids(otra), (std::vector<int>{1, 3, 4, 5}));
}
