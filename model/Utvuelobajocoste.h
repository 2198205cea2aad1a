#pragma once

#include "containers/Ucolaiter.h"
#include "model/Utvuelo.h"

typedef ColaIter<tLocalizador> tColaLocalizadores;

// The low-cost flight: never refuses a booking. While seats are left a
// booking gets one; once full, bookings wait in a queue, and each cancelled
// seated reservation passes its place to the one that has waited longest.
// Numbers come from a counter, so they do not match list positions.
class tVueloBajoCoste : public tVuelo {
public:
    tVueloBajoCoste(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
                    const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio);
    // For loading.
    tVueloBajoCoste();
    ~tVueloBajoCoste() override;

    // Seated (reservado) while seats are left, else queued (esperando).
    // Constant time. False, with loc and the flight left alone, only when no
    // memory is left for the booking, or once the numbers have run out, which
    // a flight loaded with a number near the largest int can reach.
    bool reservar(tLocalizador& loc) override;
    // Cancels a seated or checked-in reservation; a waiting one cannot be
    // cancelled. The front of the queue takes the freed place, keeping its own
    // number; a checked-in passenger's seat stays taken.
    bool eliminarReserva(const tLocalizador& loc) override;
    // Data file: the kind byte 1, the common flight data, then the queue.
    bool guardar(std::ostream& f) override;
    bool cargar(std::istream& f) override;

private:
    tColaLocalizadores espera;
    int contador = 0;
};
