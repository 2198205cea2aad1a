#pragma once

// The data file's save with nothing expected, for the suites that save bytes
// of their own rather than a catalogue: in this process, or as a later run
// of the program makes it; the checked save of bytes and the identity a load
// gives, which it expects; and the two kinds of new file a save may write.

#include "datafile/Ufichero.h"
#include "testsupport/ChildProcess.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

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

// Whether the folder's file system gives unnamed files (O_TMPFILE), so that
// a save there names its new file only right before the rename.
[[nodiscard]] inline bool hasUnnamedFiles(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Replaces whatever the name holds; true when the target holds the new bytes.
[[nodiscard]] inline bool replaceFile(const std::string& name, const std::function<bool(std::ostream&)>& write,
                                      const OpcionesGuardado& options = {})
{
    IdentidadFichero written;
    return escribirFicheroComprobado(name, std::nullopt, write, written, options) == ResultadoGuardado::guardado;
}

// The checked save of bytes: replaces name's file while it still is expected,
// or gone; written tells the file written.
[[nodiscard]] inline ResultadoGuardado saveChecked(const std::string& name, const std::string& bytes,
                                                   const std::optional<IdentidadFichero>& expected,
                                                   IdentidadFichero& written, const OpcionesGuardado& options = {})
{
    return escribirFicheroComprobado(
        name, expected,
        [&bytes](std::ostream& f) { return f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good(); },
        written, options);
}

// replaceFile writing bytes.
[[nodiscard]] inline bool replaceFile(const std::string& name, const std::string& bytes,
                                      const OpcionesGuardado& options = {})
{
    IdentidadFichero written;
    return saveChecked(name, bytes, std::nullopt, written, options) == ResultadoGuardado::guardado;
}

// The identity of name's file as a load gives it (leerFicheroRegular), which
// the next checked save expects; none when it does not load.
[[nodiscard]] inline std::optional<IdentidadFichero> loadedIdentity(const std::string& name)
{
    IdentidadFichero identity;
    const auto readNothing = [](std::istream&) { return true; };
    if (!leerFicheroRegular(name, readNothing, identity))
        return std::nullopt;
    return identity;
}

// replaceFile as a later run of the program makes it, in a child process:
// the clean-up of leftovers looks at a folder once per run.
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
