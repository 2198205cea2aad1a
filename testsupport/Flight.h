#pragma once

// A flight as the model's tests see it: one of either kind whose seat map
// has a known size, and its bookings and reservation list looked at from
// outside. Uses GoogleTest's checks; the suites alone include it.

#include "model/Utavion.h"
#include "model/Uthora.h"
#include "model/Utlocalizador.h"
#include "model/Utvuelo.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// A flight of either kind whose seat map has a known size, given through the
// protected hook that loading uses, instead of the random size of a new flight.
template <class Kind>
class FlightWithSeats : public Kind {
public:
    FlightWithSeats(int filas, int columnas, int identificador = 120)
        : Kind("Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", identificador, 80)
    {
        this->asignarAvion(new tAvion(filas, columnas));
    }
};

// The state word that ends a locator's description.
inline std::string stateWord(const tLocalizador& loc)
{
    const std::string texto = loc.descripcion().str();
    return texto.substr(texto.rfind(' ') + 1);
}

// Position of a number in the flight's reservation list; the list's length
// when nothing has it.
inline unsigned positionOf(tVuelo& vuelo, int numero)
{
    unsigned pos = 12345;
    vuelo.posicionReserva(numero, pos);
    return pos;
}

// The length of the flight's reservation list.
inline unsigned reservationCount(tVuelo& vuelo)
{
    return positionOf(vuelo, -1000);
}

// One booking, which must be made.
inline tLocalizador book(tVuelo& vuelo)
{
    tLocalizador loc;
    EXPECT_TRUE(vuelo.reservar(loc));
    return loc;
}

} // namespace testsupport
