// Bookings while no memory is left, under the test programs' own operator new:
// a booking reported made is stored and can be found; one the flight could
// not store is reported refused and changes nothing, neither the seat count
// nor the next number nor the queue.
#include "testsupport/Flight.h"

#include "model/Utlocalizador.h"
#include "model/Utvuelobajocoste.h"
#include "model/Utvuelonormal.h"
#include "testsupport/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

namespace memory = testsupport::memory;

struct Reserva {
    bool hecha;
    tLocalizador loc;
};

// n bookings on the flight, every allocation failing.
std::vector<Reserva> reservarSinMemoria(tVuelo& vuelo, int n)
{
    std::vector<Reserva> hechas;
    hechas.reserve(static_cast<std::size_t>(n));
    memory::failing = true;
    for (int i = 0; i < n; ++i) {
        tLocalizador loc;
        const bool hecha = vuelo.reservar(loc);
        hechas.push_back({hecha, loc});
    }
    memory::failing = false;
    return hechas;
}

template <class Vuelo>
void compruebaReservasSinMemoria()
{
    testsupport::FlightWithSeats<Vuelo> vuelo(5, 10);
    const std::vector<Reserva> hechas = reservarSinMemoria(vuelo, 60);
    int aceptadas = 0;
    for (const Reserva& r : hechas) {
        if (!r.hecha) {
            EXPECT_EQ(r.loc.getNumero(), -1) << "a refused booking filled the locator";
            continue;
        }
        SCOPED_TRACE(testing::Message() << "booking " << r.loc.getNumero());
        ++aceptadas;
        EXPECT_EQ(r.loc.getNumero(), aceptadas - 1) << "a refused booking used up a number";
        // The first 50 are seated, where the search finds them.
        tLocalizador hallada;
        if (r.loc.getNumero() < 50) {
            EXPECT_TRUE(vuelo.buscarReserva(r.loc.getNumero(), hallada)) << "reported made, but not stored";
        }
    }
    EXPECT_LT(aceptadas, 60) << "no allocation failed: the test shows nothing";
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), std::min(aceptadas, 50)) << "seats counted for bookings not stored";

    // Memory is back: the next booking takes the next number, and is stored.
    tLocalizador siguiente;
    ASSERT_TRUE(vuelo.reservar(siguiente));
    EXPECT_EQ(siguiente.getNumero(), aceptadas);
}

TEST(ReservaSinMemoria, ANormalFlightReportsOnlyTheBookingsItStored)
{
    compruebaReservasSinMemoria<tVueloNormal>();
}

TEST(ReservaSinMemoria, ALowCostFlightReportsOnlyTheBookingsItStored)
{
    compruebaReservasSinMemoria<tVueloBajoCoste>();
}

// A full low-cost flight queues: a waiting booking that could not be queued
// is refused too, and the queue serves only what it holds.
TEST(ReservaSinMemoria, AFullLowCostFlightQueuesOnlyWhatItCanHold)
{
    testsupport::FlightWithSeats<tVueloBajoCoste> vuelo(1, 1);
    tLocalizador sentada;
    ASSERT_TRUE(vuelo.reservar(sentada));
    const std::vector<Reserva> hechas = reservarSinMemoria(vuelo, 200);
    std::vector<int> enCola;
    for (const Reserva& r : hechas)
        if (r.hecha) {
            EXPECT_EQ(testsupport::stateWord(r.loc), "esperando.");
            enCola.push_back(r.loc.getNumero());
        }
    ASSERT_LT(enCola.size(), 200u) << "no allocation failed: the test shows nothing";
    // Each cancellation of the seated booking seats the one that waited longest.
    int sentado = sentada.getNumero();
    for (const int numero : enCola) {
        ASSERT_TRUE(vuelo.eliminarReserva(tLocalizador(120, sentado, reservado)));
        tLocalizador ahora;
        ASSERT_TRUE(vuelo.buscarReserva(numero, ahora)) << "a booking reported queued was not in the queue";
        EXPECT_EQ(testsupport::stateWord(ahora), "reservado.");
        sentado = numero;
    }
    ASSERT_TRUE(vuelo.eliminarReserva(tLocalizador(120, sentado, reservado)));
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 0) << "the queue served bookings it never held";
}

} // namespace
