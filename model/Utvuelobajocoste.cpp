#include "Utvuelobajocoste.h"

#include <algorithm>

tVueloBajoCoste::tVueloBajoCoste(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
                                 const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio)
    : tVuelo(unOrigen, unDestino, unaSalida, unaDuracion, unaCompania, unId, unPrecio)
{
}

tVueloBajoCoste::tVueloBajoCoste() = default;

tVueloBajoCoste::~tVueloBajoCoste() = default;

bool tVueloBajoCoste::reservar(tLocalizador& loc)
{
    if (avion->getReservadas() < avion->getCapacidad()) {
        const tLocalizador nueva(id, contador++, reservado);
        reservas.insertarFinal(nueva);
        loc = nueva;
        avion->reservarPlaza();
    } else {
        const tLocalizador nueva(id, contador++, esperando);
        espera.encolar(nueva);
        loc = nueva;
    }
    return true;
}

bool tVueloBajoCoste::eliminarReserva(const tLocalizador& loc)
{
    const unsigned limite =
        std::min(reservas.longitud(), static_cast<unsigned>(std::max(avion->getCapacidad(), 0)));
    unsigned i = 0;
    while (i < limite && reservas[i].getNumero() != loc.getNumero())
        ++i;
    if (i == limite)
        return false;
    tLocalizador primera;
    if (espera.frente(primera)) {
        espera.desencolar();
        primera.marcarReservado();
        reservas[i] = primera;
    } else {
        reservas.eliminar(i);
        avion->liberarPlaza();
    }
    return true;
}
