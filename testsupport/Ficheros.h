#pragma once

// The data file's save with nothing expected, for the suites that save bytes
// of their own rather than a catalogue.

#include "datafile/Ufichero.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <ostream>
#include <string>

namespace prueba {

// Replaces whatever the name holds; true when the target holds the new bytes.
[[nodiscard]] inline bool escribirFicheroSeguro(const std::string& nombre,
                                                const std::function<bool(std::ostream&)>& escribir,
                                                const OpcionesGuardado& opciones = {})
{
    IdentidadFichero escrita;
    return escribirFicheroComprobado(nombre, std::nullopt, escribir, escrita, opciones) == ResultadoGuardado::guardado;
}

} // namespace prueba

// How a failed check shows an identity.
inline void PrintTo(const IdentidadFichero& i, std::ostream* os)
{
    *os << "{dispositivo " << i.dispositivo << ", inodo " << i.inodo << ", tamaño " << i.tamano << ", cambio "
        << i.segundos << "." << i.nanosegundos << "}";
}
