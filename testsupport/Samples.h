#pragma once

// Sample flight records shared by the tests, the fuzzer's seed corpus and the
// window tests: a data file that holds a little of everything, and the known
// flight whose seat map and reservations a test chooses.

#include "testsupport/DataFileBytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

// Both kinds, reservations, taken seats, a queue, a kind byte other than 1,
// a matrix without cells, and the records out of identifier order.
inline std::vector<FlightRecord> richSample()
{
    FlightRecord normal;
    normal.id = 10;
    normal.origen = "Sevilla";
    normal.destino = "Múnich";
    normal.compania = "Zorvik";
    normal.filas = 2;
    normal.columnas = 3;
    normal.capacidad = 6;
    normal.reservadas = 2;
    normal.facturadas = 1;
    normal.celdas = {0, 1, 0, 0, 0, 0};
    normal.reservas = {{10, 0, 3}, {10, 1, 1}, {10, 2, 0}};

    FlightRecord lowCost;
    lowCost.tipo = 1;
    lowCost.id = 20;
    lowCost.origen = "A";
    lowCost.destino = "B";
    lowCost.compania = "Low";
    lowCost.filas = 1;
    lowCost.columnas = 2;
    lowCost.capacidad = 2;
    lowCost.reservadas = 2;
    lowCost.reservas = {{20, 0, 1}, {20, 1, 1}};
    lowCost.espera = {{20, 2, 2}, {20, 3, 2}, {20, 4, 2}};

    FlightRecord oddKind;
    oddKind.tipo = 5;
    oddKind.id = 15;

    FlightRecord noCells;
    noCells.id = 5;
    noCells.filas = 0;
    noCells.columnas = 4;
    noCells.capacidad = 0;
    return {normal, lowCost, oddKind, noCells};
}

// A flight record on the route Madrid - Roma whose seat map is filas x
// columnas, with the cells listed in `taken` (row-major) set, and the
// reservations given; the counters follow from them.
inline FlightRecord knownFlight(int id, bool lowCost, std::uint32_t filas, std::uint32_t columnas,
                                std::vector<LocatorRecord> reservas, std::vector<std::size_t> taken = {},
                                std::vector<LocatorRecord> espera = {})
{
    FlightRecord v;
    v.tipo = lowCost ? 1 : 0;
    v.id = id;
    v.salidaHoras = 9;
    v.salidaMinutos = 5;
    v.duracionHoras = 1;
    v.duracionMinutos = 30;
    v.precio = 80;
    v.origen = "Madrid";
    v.destino = "Roma";
    v.compania = "Zorvik";
    v.filas = filas;
    v.columnas = columnas;
    v.capacidad = static_cast<std::int32_t>(filas * columnas);
    v.celdas.assign(std::size_t{filas} * columnas, 0);
    for (const std::size_t k : taken)
        v.celdas.at(k) = 1;
    v.facturadas = static_cast<std::int32_t>(taken.size());
    v.reservadas = static_cast<std::int32_t>(
        std::count_if(reservas.begin(), reservas.end(), [](const auto& l) { return l.estado == 1 || l.estado == 3; }));
    v.reservas = std::move(reservas);
    v.espera = std::move(espera);
    return v;
}

} // namespace testsupport
