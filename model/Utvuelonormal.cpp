/*
 * Books and cancels by list position: a new entry is numbered with its index, so cancelling goes
 * straight to it, while booking scans for a freed entry first. Each success also adjusts the seat
 * map's count of places. Saving puts a kind byte before the record the base class writes.
 */
#include "model/Utvuelonormal.h"

#include "datafile/Ubinario.h"

#include <cstdint>

tVueloNormal::tVueloNormal(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
                           const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio)
    : tVuelo(unOrigen, unDestino, unaSalida, unaDuracion, unaCompania, unId, unPrecio)
{}

tVueloNormal::tVueloNormal() = default;

tVueloNormal::~tVueloNormal() = default;

bool tVueloNormal::reservar(tLocalizador& loc)
{
    if (avion->getReservadas() >= avion->getCapacidad())
        return false;
    unsigned pos = 0;
    // With states reservado, libre, reservado the scan stops at 1 and that number is booked again;
    // with none libre, pos ends at 3, the new entry's number.
    while (pos < reservas.longitud() && !reservas[pos].estaLibre())
        ++pos;
    if (pos == reservas.longitud()) {
        const tLocalizador nueva(id, static_cast<int>(pos), reservado);
        // The list absorbs a node it could not allocate: a booking it did not
        // keep is no booking, and takes no seat.
        reservas.insertarFinal(nueva);
        if (reservas.longitud() == pos)
            return false;
        loc = nueva;
    } else {
        tLocalizador& reutilizada = reservas[pos];
        reutilizada.marcarReservado();
        loc = reutilizada;
    }
    avion->reservarPlaza();
    return true;
}

bool tVueloNormal::eliminarReserva(const tLocalizador& loc)
{
    const int numero = loc.getNumero();
    if (numero < 0 || numero >= avion->getCapacidad() || static_cast<unsigned>(numero) >= reservas.longitud())
        return false;
    tLocalizador& reserva = reservas[static_cast<unsigned>(numero)];
    if (reserva.estaLibre() || reserva.estaFacturado())
        return false;
    // The entry stays in the list: removing it would shift later ones off the positions their
    // numbers name.
    reserva.marcarLibre();
    avion->liberarPlaza();
    return true;
}

bool tVueloNormal::guardar(std::ostream& f)
{
    binario::escribir(f, std::uint8_t{0});
    return tVuelo::guardar(f);
}
