#pragma once

// A sample data file that holds a little of everything, shared by the tests
// and the fuzzer's seed corpus.

#include "testsupport/BytesCatalogo.h"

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

} // namespace prueba
