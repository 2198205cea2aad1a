#pragma once

#include "model/Utavion.h"
#include "model/Uthora.h"
#include "model/Utlocalizador.h"

#include <string>

// A flight of either kind whose seat map has a known size, given through the
// protected hook that loading uses, instead of the random size of a new flight.
template <class Vuelo>
class ConAsientos : public Vuelo {
public:
    ConAsientos(int filas, int columnas, int identificador = 120)
        : Vuelo("Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", identificador, 80)
    {
        this->asignarAvion(new tAvion(filas, columnas));
    }
};

// The state word that ends a locator's description.
inline std::string estadoDe(const tLocalizador& loc)
{
    const std::string texto = loc.descripcion().str();
    return texto.substr(texto.rfind(' ') + 1);
}
