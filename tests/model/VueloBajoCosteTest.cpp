// A low-cost flight (model/Utvuelobajocoste.h): it never refuses a booking,
// queues once full, seats the longest waiting when a seat is cancelled, and
// numbers every booking anew.
#include "model/Utvuelobajocoste.h"
#include "testsupport/Flight.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(tVueloBajoCoste, NeverRefusesAndQueuesOnceFull)
{
    // One row of one seat: booking 0 takes it, and 1 and 2 have to wait.
    FlightWithSeats<tVueloBajoCoste> vuelo(1, 1);
    const char* estados[] = {"reservado.", "esperando.", "esperando."};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const tLocalizador loc = book(vuelo);
        EXPECT_EQ(loc.getNumero(), i);
        EXPECT_EQ(loc.getVuelo(), 120);
        EXPECT_EQ(stateWord(loc), estados[i]);
    }
    // Three bookings were accepted, but the waiting two count neither as reserved seats nor as
    // stored reservations.
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 1);
    EXPECT_EQ(reservationCount(vuelo), 1u);
    // Waiting bookings are neither found nor cancelled.
    tLocalizador leido;
    EXPECT_FALSE(vuelo.buscarReserva(1, leido));
    // Number 2 is waiting and number 3 was never given out; both are refused alike.
    EXPECT_FALSE(vuelo.eliminarReserva(tLocalizador(120, 2)));
    EXPECT_FALSE(vuelo.eliminarReserva(tLocalizador(120, 3)));
}

TEST(tVueloBajoCoste, CancellingASeatPromotesTheLongestWaiting)
{
    FlightWithSeats<tVueloBajoCoste> vuelo(1, 2);
    for (int i = 0; i < 5; ++i)
        book(vuelo); // 0 and 1 seated, 2, 3 and 4 waiting

    struct Paso {
        int cancelado;
        int enPos0, enPos1; // the seated numbers afterwards
    };
    // The promoted booking takes the position of the cancelled one, not the end. From 0, 1,
    // cancelling 1 gives 0, 2; cancelling 0 then gives 3, 2 and not 2, 3; cancelling 3 gives 4, 2.
    const Paso pasos[] = {{1, 0, 2}, {0, 3, 2}, {3, 4, 2}};
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.cancelado);
        EXPECT_TRUE(vuelo.eliminarReserva(tLocalizador(120, paso.cancelado)));
        EXPECT_EQ(positionOf(vuelo, paso.enPos0), 0u);
        EXPECT_EQ(positionOf(vuelo, paso.enPos1), 1u);
        tLocalizador leido;
        ASSERT_TRUE(vuelo.buscarReserva(paso.enPos0, leido));
        EXPECT_EQ(stateWord(leido), "reservado.");
        // The seat passes straight to the next in the queue, so the count stays at 2.
        EXPECT_EQ(vuelo.getAvion()->getReservadas(), 2);
        EXPECT_EQ(reservationCount(vuelo), 2u);
    }
    // The queue is empty now: cancelling gives the seat back.
    EXPECT_TRUE(vuelo.eliminarReserva(tLocalizador(120, 4)));
    // Nobody is left to take position 0, so booking 2 moves up from position 1.
    EXPECT_EQ(positionOf(vuelo, 2), 0u);
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 1);
    // Numbers 0 to 4 are used up, so the next is 5 although only one booking is left.
    EXPECT_EQ(book(vuelo).descripcion(), tLocalizador(120, 5, reservado).descripcion());
}

TEST(tVueloBajoCoste, CancellingWithAnEmptyQueueClosesTheGapAndKeepsCounting)
{
    FlightWithSeats<tVueloBajoCoste> vuelo(1, 3);
    for (int i = 0; i < 3; ++i)
        book(vuelo);
    // With nobody waiting the list shrinks from 0, 1, 2 to 0, 2, and a seat comes free.
    EXPECT_TRUE(vuelo.eliminarReserva(tLocalizador(120, 1)));
    EXPECT_EQ(positionOf(vuelo, 0), 0u);
    EXPECT_EQ(positionOf(vuelo, 2), 1u);
    EXPECT_EQ(reservationCount(vuelo), 2u);
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 2);
    // The new booking gets 3, not the freed 1, so cancelling 1 again finds nothing.
    EXPECT_EQ(book(vuelo).getNumero(), 3);
    EXPECT_FALSE(vuelo.eliminarReserva(tLocalizador(120, 1)));
}

TEST(tVueloBajoCoste, ACheckedInReservationCanBeCancelledAndKeepsItsSeat)
{
    // Runs once with the seat freed and once with it handed on, as the two cases take different
    // ways through the cancellation.
    for (bool conEspera : {false, true}) {
        SCOPED_TRACE(conEspera ? "with a waiting booking" : "with an empty queue");
        FlightWithSeats<tVueloBajoCoste> vuelo(1, 1);
        book(vuelo);
        if (conEspera)
            book(vuelo);
        tLocalizador loc(120, 0);
        ASSERT_TRUE(vuelo.facturar(loc, 0, 0));
        EXPECT_TRUE(vuelo.eliminarReserva(tLocalizador(120, 0)));
        // The booking goes, but the check-in stays: one checked in, and cell (0, 0) still
        // occupied.
        EXPECT_EQ(vuelo.getAvion()->getFacturadas(), 1);
        bool ocupado = false;
        ASSERT_TRUE(vuelo.getAvion()->getAsientos()->consultarCasilla(0, 0, ocupado));
        EXPECT_TRUE(ocupado);
        tLocalizador leido;
        EXPECT_FALSE(vuelo.buscarReserva(0, leido));
        // Booking 1 exists only in the second run, where it was promoted and so holds the one
        // reserved seat.
        EXPECT_EQ(vuelo.buscarReserva(1, leido), conEspera);
        EXPECT_EQ(vuelo.getAvion()->getReservadas(), conEspera ? 1 : 0);
    }
}
