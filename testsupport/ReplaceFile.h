#pragma once

// The data file's save with nothing expected, for the suites that save bytes
// of their own rather than a catalogue.

#include "datafile/Ufichero.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <ostream>
#include <string>

namespace testsupport {

// What a target holds before a save replaces it.
inline const std::string OLD_BYTES = "los bytes del fichero anterior";

// Replaces whatever the name holds; true when the target holds the new bytes.
[[nodiscard]] inline bool replaceFile(const std::string& name, const std::function<bool(std::ostream&)>& write,
                                      const OpcionesGuardado& options = {})
{
    IdentidadFichero written;
    return escribirFicheroComprobado(name, std::nullopt, write, written, options) == ResultadoGuardado::guardado;
}

} // namespace testsupport

// How a failed check shows an identity.
inline void PrintTo(const IdentidadFichero& i, std::ostream* os)
{
    *os << "{dispositivo " << i.dispositivo << ", inodo " << i.inodo << ", tamaño " << i.tamano << ", cambio "
        << i.segundos << "." << i.nanosegundos << "}";
}
