#pragma once

#include "datafile/Ubinario.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

namespace binario {

// How the data file holds a matrix of bool (a seat map): the rows and the
// columns as uint32, then every cell as one byte, 1 for true, row by row. Any
// byte but 0 reads as true. Matriz::guardar and Matriz::cargar take it.
struct CeldasBool {
    void escribirTamanos(std::ostream& out, std::uint32_t filas, std::uint32_t columnas) const
    {
        escribir(out, filas);
        escribir(out, columnas);
    }

    // Refuses (failbit) sizes whose cells the rest of the file cannot hold,
    // so that nothing is allocated for them.
    [[nodiscard]] bool leerTamanos(std::istream& in, std::uint32_t& filas, std::uint32_t& columnas) const
    {
        return leer(in, filas) && leer(in, columnas) && caben(in, std::uint64_t{filas} * columnas, 1);
    }

    void escribirCeldas(std::ostream& out, const bool* celdas, std::size_t n) const
    {
        char bloque[BLOQUE];
        for (std::size_t hecho = 0; hecho < n;) {
            const std::size_t parte = std::min(n - hecho, BLOQUE);
            for (std::size_t k = 0; k < parte; ++k)
                bloque[k] = celdas[hecho + k] ? 1 : 0;
            escribirBytes(out, bloque, parte);
            hecho += parte;
        }
    }

    // Reads n cells, a block at a time, so nothing beyond the cells
    // themselves grows with the map.
    [[nodiscard]] bool leerCeldas(std::istream& in, bool* celdas, std::size_t n) const
    {
        char bloque[BLOQUE];
        for (std::size_t hecho = 0; hecho < n;) {
            const std::size_t parte = std::min(n - hecho, BLOQUE);
            if (!leerBytes(in, bloque, parte))
                return false;
            for (std::size_t k = 0; k < parte; ++k)
                celdas[hecho + k] = bloque[k] != 0;
            hecho += parte;
        }
        return true;
    }

private:
    static constexpr std::size_t BLOQUE = 4096;
};

} // namespace binario
