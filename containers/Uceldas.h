#pragma once

#include "containers/Ubytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

namespace binario {

// How a matrix of bool (a seat map) is stored: the rows and the columns as
// uint32, then every cell as one byte, 1 for true, row by row. Any byte but 0
// reads as true. The matrix's own guardar and cargar use it; a caller with
// its own checks may pass another codec of the same shape.
struct CeldasBool {
    void escribirTamanos(std::ostream& out, std::uint32_t filas, std::uint32_t columnas) const
    {
        char bytes[8];
        codificar(bytes, filas);
        codificar(bytes + 4, columnas);
        escribirBytes(out, bytes, sizeof bytes);
    }

    // False, with failbit set, for a stream that ends first or for sizes
    // whose cells the rest of the stream cannot hold, so that nothing is
    // allocated for them.
    [[nodiscard]] bool leerTamanos(std::istream& in, std::uint32_t& filas, std::uint32_t& columnas) const
    {
        char bytes[8];
        if (!leerBytes(in, bytes, sizeof bytes))
            return false;
        const auto f = decodificar<std::uint32_t>(bytes);
        const auto c = decodificar<std::uint32_t>(bytes + 4);
        if (std::uint64_t{f} * c > restantes(in)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        filas = f;
        columnas = c;
        return true;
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
