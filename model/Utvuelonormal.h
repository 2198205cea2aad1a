#pragma once

#include "model/Utvuelo.h"

// The ordinary flight: books only while seats are left. A reservation's
// number is its position in the list, the list never shrinks, and a cancelled
// entry stays as libre until the next booking takes it over with its number.
class tVueloNormal : public tVuelo {
public:
    tVueloNormal(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
                 const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio);
    // For loading.
    tVueloNormal();
    ~tVueloNormal() override;

    // False, with loc and the flight left alone, when every seat is promised
    // or no memory is left for a new entry. Reuses the first libre entry,
    // else appends one. Linear in the number of reservations.
    bool reservar(tLocalizador& loc) override;
    // False for a number outside the list or the map, or an entry that is
    // libre or checked in; a checked-in passenger keeps the seat.
    bool eliminarReserva(const tLocalizador& loc) override;
    // Data file: the kind byte 0, then the common flight data.
    bool guardar(std::ostream& f) override;
};
