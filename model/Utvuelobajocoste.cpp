#include "Utvuelobajocoste.h"

#include "Ubinario.h"

#include <algorithm>
#include <climits>
#include <cstdint>

tVueloBajoCoste::tVueloBajoCoste(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
                                 const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio)
    : tVuelo(unOrigen, unDestino, unaSalida, unaDuracion, unaCompania, unId, unPrecio)
{
}

tVueloBajoCoste::tVueloBajoCoste() = default;

tVueloBajoCoste::~tVueloBajoCoste() = default;

bool tVueloBajoCoste::reservar(tLocalizador& loc)
{
    // Numbers run out at the largest int, which only a loaded flight reaches.
    if (contador == INT_MAX)
        return false;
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

bool tVueloBajoCoste::guardar(std::ofstream& f)
{
    binario::escribir(f, std::uint8_t{1});
    tVuelo::guardar(f);
    binario::escribir(f, static_cast<std::uint32_t>(espera.longitud()));
    if (espera.iniciar()) {
        do
            espera.actual().guardar(f);
        while (espera.siguiente() && f.good());
    }
    return f.good();
}

bool tVueloBajoCoste::cargar(std::ifstream& f)
{
    if (!tVuelo::cargar(f))
        return false;
    espera.vaciar();
    if (!cargarLocalizadores(f, espera))
        return false;
    contador = siguienteNumero();
    return true;
}

// The file does not hold the counter: numbering goes on after the highest
// number held, seated or waiting, so that a new number names one reservation.
// Past the largest int there is no number left, and the counter stays there.
int tVueloBajoCoste::siguienteNumero()
{
    long long mayor = LLONG_MIN;
    const auto ver = [&mayor](const tLocalizador& loc) { mayor = std::max<long long>(mayor, loc.getNumero()); };
    for (unsigned i = 0; i < reservas.longitud(); ++i)
        ver(reservas[i]);
    if (espera.iniciar()) {
        do
            ver(espera.actual());
        while (espera.siguiente());
    }
    if (mayor == LLONG_MIN)
        return 0;
    return static_cast<int>(std::min<long long>(mayor + 1, INT_MAX));
}
