// A normal flight (model/Utvuelonormal.h): it books while seats are left,
// numbers a booking by its place in the list, and hands a cancelled number
// to the next booking.
#include "model/Utvuelonormal.h"
#include "testsupport/Flight.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(tVueloNormal, BooksWhileSeatsAreLeftNumberingByPosition)
{
    FlightWithSeats<tVueloNormal> vuelo(1, 2);
    const tLocalizador a = book(vuelo);
    const tLocalizador b = book(vuelo);
    EXPECT_EQ(a.descripcion(), tLocalizador(120, 0, reservado).descripcion());
    EXPECT_EQ(b.descripcion(), tLocalizador(120, 1, reservado).descripcion());

    tLocalizador lleno(1, 2, esperando);
    EXPECT_FALSE(vuelo.reservar(lleno));
    EXPECT_EQ(lleno.descripcion(), tLocalizador(1, 2, esperando).descripcion());
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 2);
}

TEST(tVueloNormal, ACancelledNumberGoesToTheNextBooking)
{
    FlightWithSeats<tVueloNormal> vuelo(1, 3);
    for (int i = 0; i < 3; ++i)
        book(vuelo);
    EXPECT_TRUE(vuelo.eliminarReserva(tLocalizador(120, 1)));
    EXPECT_FALSE(vuelo.eliminarReserva(tLocalizador(120, 1)));
    EXPECT_TRUE(vuelo.eliminarReserva(tLocalizador(999, 0, facturado))); // only the number counts
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 1);

    // The first libre entry is reused first; the list never shrinks.
    EXPECT_EQ(book(vuelo).getNumero(), 0);
    EXPECT_EQ(book(vuelo).descripcion(), tLocalizador(120, 1, reservado).descripcion());
    EXPECT_EQ(reservationCount(vuelo), 3u);
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 3);
    tLocalizador loc;
    EXPECT_FALSE(vuelo.reservar(loc));
}

TEST(tVueloNormal, RefusesToCancelWhatItDoesNotHoldOrWhatIsCheckedIn)
{
    FlightWithSeats<tVueloNormal> vuelo(1, 3);
    book(vuelo);
    book(vuelo);
    tLocalizador loc(120, 0);
    ASSERT_TRUE(vuelo.facturar(loc, 0, 2));
    for (int numero : {0, 2, 3, 5, -1}) {
        SCOPED_TRACE(numero);
        EXPECT_FALSE(vuelo.eliminarReserva(tLocalizador(120, numero)));
    }
    tLocalizador leido;
    ASSERT_TRUE(vuelo.buscarReserva(0, leido));
    EXPECT_TRUE(leido.estaFacturado());
    EXPECT_EQ(vuelo.getAvion()->getReservadas(), 2);
    EXPECT_EQ(vuelo.getAvion()->getFacturadas(), 1);
}
