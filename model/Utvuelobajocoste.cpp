#include "model/Utvuelobajocoste.h"

#include "datafile/Ubinario.h"

#include <algorithm>
#include <climits>
#include <cstdint>

tVueloBajoCoste::tVueloBajoCoste(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
                                 const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio)
    : tVuelo(unOrigen, unDestino, unaSalida, unaDuracion, unaCompania, unId, unPrecio)
{}

tVueloBajoCoste::tVueloBajoCoste() = default;

tVueloBajoCoste::~tVueloBajoCoste() = default;

bool tVueloBajoCoste::reservar(tLocalizador& loc)
{
    // Numbers run out at the largest int, which only a loaded flight reaches.
    if (contador == INT_MAX)
        return false;
    const bool sentada = avion->getReservadas() < avion->getCapacidad();
    const tLocalizador nueva(id, contador, sentada ? reservado : esperando);
    // The lists absorb a node they could not allocate: a booking neither
    // kept is no booking, and uses up no number and no seat.
    const unsigned antes = reservas.longitud() + espera.longitud();
    if (sentada)
        reservas.insertarFinal(nueva);
    else
        espera.encolar(nueva);
    if (reservas.longitud() + espera.longitud() == antes)
        return false;
    ++contador;
    if (sentada)
        avion->reservarPlaza();
    loc = nueva;
    return true;
}

bool tVueloBajoCoste::eliminarReserva(const tLocalizador& loc)
{
    const unsigned limite = std::min(reservas.longitud(), static_cast<unsigned>(std::max(avion->getCapacidad(), 0)));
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

bool tVueloBajoCoste::guardar(std::ostream& f)
{
    binario::escribir(f, std::uint8_t{1});
    tVuelo::guardar(f);
    binario::escribir(f, static_cast<std::uint32_t>(espera.longitud()));
    binario::EscritorRegistros registros(f, espera.longitud(), tLocalizador::TAMANO_REGISTRO);
    if (espera.iniciar()) {
        do
            espera.actual().escribirRegistro(registros.siguiente());
        while (espera.siguiente());
    }
    registros.volcar();
    return f.good();
}

// The file does not hold the counter: numbering goes on after the highest
// number held, seated or waiting (0 when none is held), so that a new number
// names one reservation. Past the largest int there is no number left, and
// the counter stays there.
bool tVueloBajoCoste::cargar(std::istream& f)
{
    if (!tVuelo::cargar(f))
        return false;
    espera.vaciar();
    long long mayor = LLONG_MIN;
    for (unsigned i = 0; i < reservas.longitud(); ++i)
        mayor = std::max<long long>(mayor, reservas[i].getNumero());
    if (!cargarLocalizadores(f, espera, mayor))
        return false;
    contador = mayor == LLONG_MIN ? 0 : static_cast<int>(std::min<long long>(mayor + 1, INT_MAX));
    return true;
}
