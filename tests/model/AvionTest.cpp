// A seat map (model/Utavion.h): reserved seats counted up to the capacity
// and back, each seat taken once, nothing outside the map.
#include "model/Utavion.h"

#include <gtest/gtest.h>

TEST(tAvion, ReservedSeatsAreCountedUpToTheCapacityAndBackToZero)
{
    // Two rows of three give the six seats that both loops below run through.
    tAvion avion(2, 3);
    EXPECT_EQ(avion.getCapacidad(), 6);
    EXPECT_EQ(avion.getAsientos()->getFilas(), 2u);
    EXPECT_EQ(avion.getAsientos()->getColumnas(), 3u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(avion.reservarPlaza());
    // With 6 of 6 reserved, a seventh request is refused and the count stays at 6.
    EXPECT_FALSE(avion.reservarPlaza());
    EXPECT_EQ(avion.getReservadas(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(avion.liberarPlaza());
    EXPECT_FALSE(avion.liberarPlaza());
    EXPECT_EQ(avion.getReservadas(), 0);
    EXPECT_EQ(avion.getFacturadas(), 0);
}

TEST(tAvion, TakesEachSeatOfTheMapOnceAndNothingOutsideIt)
{
    tAvion avion(2, 3);
    // A check-in neither needs nor uses a reserved seat.
    EXPECT_TRUE(avion.ocuparAsiento(1, 2));
    EXPECT_FALSE(avion.ocuparAsiento(1, 2));
    // Valid rows are 0 to 1 and valid columns 0 to 2. The pair {0, 3} needs its own column check:
    // flattened by rows it gives 0 * 3 + 3 = 3, the index of the real seat (1, 0).
    const struct {
        int fila, columna;
    } fuera[] = {{2, 0}, {0, 3}, {-1, 0}, {0, -1}, {-1, -1}, {1000000, 1}};
    for (const auto& casilla : fuera) {
        SCOPED_TRACE(std::to_string(casilla.fila) + "," + std::to_string(casilla.columna));
        EXPECT_FALSE(avion.ocuparAsiento(casilla.fila, casilla.columna));
    }
    // The repeated seat and the six outside the map must not have been counted.
    EXPECT_EQ(avion.getFacturadas(), 1);
    EXPECT_EQ(avion.getReservadas(), 0);
    for (unsigned i = 0; i < 2; ++i)
        for (unsigned j = 0; j < 3; ++j) {
            bool ocupado = false;
            ASSERT_TRUE(avion.getAsientos()->consultarCasilla(i, j, ocupado));
            EXPECT_EQ(ocupado, i == 1 && j == 2);
        }
}

TEST(tAvion, NegativeSizeGivesAMapWithoutSeats)
{
    // Multiplying the sizes would give -6, yet the capacity has to read 0 so that the first
    // request already finds no room.
    tAvion avion(-2, 3);
    EXPECT_EQ(avion.getCapacidad(), 0);
    EXPECT_FALSE(avion.reservarPlaza());
    EXPECT_FALSE(avion.ocuparAsiento(0, 0));
}
