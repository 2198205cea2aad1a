#pragma once

#include "containers/Utmatriz.h"

#include <iosfwd>

// The aircraft of one flight: its seat matrix (a cell is true when its seat is
// taken) and three independent counters. Booking and cancelling move only the
// count of reserved seats; a seat of the matrix is taken only at check-in.
// Owns its matrix; never copied.
class tAvion {
public:
    // Every seat free, nothing reserved or checked in. A negative size counts
    // as 0, which leaves a map without seats.
    tAvion(int filas, int columnas);
    ~tAvion();

    tAvion(const tAvion&) = delete;
    tAvion& operator=(const tAvion&) = delete;

    [[nodiscard]] int getCapacidad() const { return capacidad; }
    [[nodiscard]] int getReservadas() const { return reservadas; }
    [[nodiscard]] int getFacturadas() const { return facturadas; }
    // Still owned by the map.
    [[nodiscard]] matrizBool* getAsientos() const { return asientos; }

    // One more reserved seat while any is left; false when all are promised.
    bool reservarPlaza();
    // One reserved seat fewer; false when none is reserved.
    bool liberarPlaza();
    // Takes a free seat; false for a taken seat or one outside the map
    // (negative indexes included). Does not touch the reserved count.
    bool ocuparAsiento(int fila, int columna);

    // Data file: the three counters, then the matrix. True when the stream is still good.
    bool guardar(std::ostream& f) const;
    bool cargar(std::istream& f);

private:
    int capacidad = 0;
    int reservadas = 0;
    int facturadas = 0;
    matrizBool* asientos = nullptr;
};
