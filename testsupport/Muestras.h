#pragma once

// Sample flight records shared by the tests, the fuzzer's seed corpus and the
// window tests: a data file that holds a little of everything, and the known
// flight whose seat map and reservations a test chooses.

#include "testsupport/BytesCatalogo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace prueba {

// Both kinds, reservations, taken seats, a queue, a kind byte other than 1,
// a matrix without cells, and the records out of identifier order.
inline std::vector<VueloPrueba> muestraRica()
{
    VueloPrueba normal;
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

    VueloPrueba bajo;
    bajo.tipo = 1;
    bajo.id = 20;
    bajo.origen = "A";
    bajo.destino = "B";
    bajo.compania = "Low";
    bajo.filas = 1;
    bajo.columnas = 2;
    bajo.capacidad = 2;
    bajo.reservadas = 2;
    bajo.reservas = {{20, 0, 1}, {20, 1, 1}};
    bajo.espera = {{20, 2, 2}, {20, 3, 2}, {20, 4, 2}};

    VueloPrueba raro;
    raro.tipo = 5;
    raro.id = 15;

    VueloPrueba sinCeldas;
    sinCeldas.id = 5;
    sinCeldas.filas = 0;
    sinCeldas.columnas = 4;
    sinCeldas.capacidad = 0;
    return {normal, bajo, raro, sinCeldas};
}

// A flight record on the route Madrid - Roma whose seat map is filas x
// columnas, with the cells listed in `taken` (row-major) set, and the
// reservations given; the counters follow from them.
inline VueloPrueba knownFlight(int id, bool lowCost, std::uint32_t filas, std::uint32_t columnas,
                               std::vector<LocalizadorPrueba> reservas, std::vector<std::size_t> taken = {},
                               std::vector<LocalizadorPrueba> espera = {})
{
    VueloPrueba v;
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

} // namespace prueba
