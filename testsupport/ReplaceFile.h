#pragma once

// The data file's save with nothing expected, for the suites that save bytes
// of their own rather than a catalogue: in this process, or as a later run
// of the program makes it; and the two kinds of new file a save may write.

#include "datafile/Ufichero.h"
#include "testsupport/ChildProcess.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <ostream>
#include <string>

namespace testsupport {

// What a target holds before a save replaces it.
inline const std::string OLD_BYTES = "los bytes del fichero anterior";

// The two kinds of new file a save writes before it takes the target's
// place (OpcionesGuardado::sinNombre), for the tests that try both.
struct TemporaryKind {
    const char* name;
    bool unnamed;
};
inline constexpr TemporaryKind TEMPORARY_KINDS[] = {{"unnamed file", true}, {"named temporary file", false}};

// Replaces whatever the name holds; true when the target holds the new bytes.
[[nodiscard]] inline bool replaceFile(const std::string& name, const std::function<bool(std::ostream&)>& write,
                                      const OpcionesGuardado& options = {})
{
    IdentidadFichero written;
    return escribirFicheroComprobado(name, std::nullopt, write, written, options) == ResultadoGuardado::guardado;
}

// The same, writing bytes.
[[nodiscard]] inline bool replaceFile(const std::string& name, const std::string& bytes,
                                      const OpcionesGuardado& options = {})
{
    return replaceFile(
        name,
        [&bytes](std::ostream& f) { return f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good(); },
        options);
}

// The same, as a later run of the program makes it, in a child process: the
// clean-up of leftovers looks at a folder once per run.
[[nodiscard]] inline bool replaceFileInNewRun(const std::string& name, const std::string& bytes,
                                              const OpcionesGuardado& options = {})
{
    return inChild([&] { return replaceFile(name, bytes, options) ? 0 : 1; }) == exitedWith(0);
}

} // namespace testsupport

// How a failed check shows an identity.
inline void PrintTo(const IdentidadFichero& i, std::ostream* os)
{
    *os << "{dispositivo " << i.dispositivo << ", inodo " << i.inodo << ", tamaño " << i.tamano << ", cambio "
        << i.segundos << "." << i.nanosegundos << "}";
}
