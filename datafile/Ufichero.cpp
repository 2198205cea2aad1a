#include "datafile/Ufichero.h"

#include "datafile/Ubinario.h"
#include "datafile/UbufferDescriptor.h"
#include "datafile/Ucerrojo.h"
#include "datafile/Udescriptor.h"
#include "datafile/Uenlaces.h"
#include "datafile/Urestos.h"
#include "datafile/Utemporal.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The target, open to read its attributes, and what it is now in previo:
// another save may have replaced it since it was checked, and the file to
// take after is the one the rename will replace. Open for reading where the
// user may, otherwise only to be looked at, since a file the user may write
// need not be one the user may read. -1 unless it still is a regular file.
int abrirDestino(int carpeta, const std::string& base, struct stat& previo)
{
    int fd = ::openat(carpeta, base.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(carpeta, base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &previo) != 0 || !S_ISREG(previo.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What a folder lets a save do. One that only grows (append-only) takes a
// new name but gives none back, so the new file can only take a name that is
// free; one that never changes (immutable) takes nothing.
enum class Carpeta { libre, soloCrece, inmutable };

Carpeta tipoDeCarpeta(int carpeta)
{
    int banderas = 0;
    if (::ioctl(carpeta, FS_IOC_GETFLAGS, &banderas) != 0)
        return Carpeta::libre;
    if ((banderas & FS_IMMUTABLE_FL) != 0)
        return Carpeta::inmutable;
    return (banderas & FS_APPEND_FL) != 0 ? Carpeta::soloCrece : Carpeta::libre;
}

// The file a save replaces, as found before anything is written: the folder
// the rename goes through, the name there, and the file it holds, if any.
struct Destino {
    Descriptor carpeta;
    std::string base;
    bool soloCrece = false; // the new file can only take a free name
    Descriptor origen;      // -1 when the name holds nothing yet
    struct stat previo = {};
    [[nodiscard]] bool existe() const { return origen.get() >= 0; }
};

// Finds the file a save of nombre replaces and whether it may: a regular
// file the user may write, or nothing, in a folder that lets the new file
// take its place. Anything else in its place is no longer the file expected.
// Removes the folder's leftovers on the way (Urestos.h). guardado when the
// save may go on.
ResultadoGuardado prepararDestino(const std::string& nombre, const std::optional<IdentidadFichero>& esperada,
                                  Destino& destino)
{
    constexpr ResultadoGuardado fallido = ResultadoGuardado::fallido;
    // A name with a NUL byte would reach the system cut short: another file.
    if (nombre.empty() || nombre.find('\0') != std::string::npos)
        return fallido;
    const std::optional<std::filesystem::path> real = destinoReal(nombre);
    if (!real)
        return fallido;
    destino.base = real->filename().string();
    destino.carpeta = Descriptor(
        ::open(real->has_parent_path() ? real->parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int carpeta = destino.carpeta.get();
    if (carpeta < 0)
        return fallido;
    struct stat visto = {};
    const bool existe = ::fstatat(carpeta, destino.base.c_str(), &visto, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existe && errno != ENOENT)
        return fallido;
    if (existe && !S_ISREG(visto.st_mode))
        return esperada ? ResultadoGuardado::cambiado : fallido;
    const Carpeta tipo = tipoDeCarpeta(carpeta);
    if ((existe && ::faccessat(carpeta, destino.base.c_str(), W_OK, 0) != 0) || tipo == Carpeta::inmutable ||
        (existe && tipo == Carpeta::soloCrece))
        return fallido;
    destino.soloCrece = tipo == Carpeta::soloCrece;
    if (existe) {
        destino.origen = Descriptor(abrirDestino(carpeta, destino.base, destino.previo));
        if (!destino.existe())
            return fallido;
    }
    if (!destino.soloCrece)
        quitarRestos(carpeta, destino.existe() ? &destino.previo : nullptr);
    return ResultadoGuardado::guardado;
}

// Whether the new file (open as fd) may take the target's place: no file is
// expected, or the name, looked at in the folder the rename goes through,
// holds the file expected or nothing. escrita is the new file's identity.
ResultadoGuardado comprobar(const Destino& destino, int fd, const std::optional<IdentidadFichero>& esperada,
                            IdentidadFichero& escrita)
{
    struct stat datos = {};
    if (::fstat(fd, &datos) != 0)
        return ResultadoGuardado::fallido;
    // The new file lies beside the target, on its file system.
    const bool duraderos = inodosDuraderos(fd);
    escrita = identidadDe(datos, duraderos);
    if (!esperada)
        return ResultadoGuardado::guardado;
    if (::fstatat(destino.carpeta.get(), destino.base.c_str(), &datos, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? ResultadoGuardado::guardado : ResultadoGuardado::fallido;
    return S_ISREG(datos.st_mode) && identidadDe(datos, duraderos) == *esperada ? ResultadoGuardado::guardado
                                                                                : ResultadoGuardado::cambiado;
}

// Puts the new file in the target's place if it still may: renamed over it,
// or, in a folder that only grows, linked under its name, which must be
// free. The look and that step are one among copies of the program.
ResultadoGuardado colocar(const Destino& destino, Temporal& temporal, const std::optional<IdentidadFichero>& esperada,
                          IdentidadFichero& escrita)
{
    const int carpeta = destino.carpeta.get();
    const CerrojoCarpeta cerrojo(carpeta);
    if (!cerrojo.libre())
        return ResultadoGuardado::fallido;
    const ResultadoGuardado visto = comprobar(destino, temporal.descriptor(), esperada, escrita);
    if (visto != ResultadoGuardado::guardado)
        return visto;
    if (destino.soloCrece)
        return temporal.enlazarComo(destino.base) ? visto : ResultadoGuardado::fallido;
    if (::renameat(carpeta, temporal.getNombre().c_str(), carpeta, destino.base.c_str()) != 0)
        return ResultadoGuardado::fallido;
    temporal.entregar();
    return visto;
}

// Writes the new file beside the target, gives it what the target had, puts
// it on disk and names it; then puts it in the target's place if it still
// may. Each step is followed by the tests' hook for it (UficheroOpciones.h).
ResultadoGuardado escribirYColocar(const Destino& destino, const std::optional<IdentidadFichero>& esperada,
                                   const std::function<bool(std::ostream&)>& escribir, IdentidadFichero& escrita,
                                   const OpcionesGuardado& opciones)
{
    constexpr ResultadoGuardado fallido = ResultadoGuardado::fallido;
    // Where the new file would need a name of its own, a folder that only
    // grows would keep it.
    if (destino.soloCrece && !opciones.sinNombre)
        return fallido;
    const Temporal::Forma forma = destino.soloCrece ? Temporal::Forma::sinNombre
        : opciones.sinNombre                        ? Temporal::Forma::sinNombreSiCabe
                                                    : Temporal::Forma::conNombre;
    // A new target gets what the system gives any new file (umask, default
    // ACL); one that exists, what it had.
    Temporal temporal(destino.carpeta.get(), forma, destino.existe() ? 0600 : 0666);
    const int fd = temporal.descriptor();
    if (fd < 0)
        return fallido;
    opciones.tras(PasoGuardado::creado);
    if (destino.existe() && !temporal.heredarDe(destino.origen.get(), destino.previo))
        return fallido;
    std::ostream& out = temporal.flujo();
    const bool escrito = escribir(out) && !out.flush().fail();
    opciones.tras(PasoGuardado::escrito);
    if (!escrito || ::fsync(fd) != 0)
        return fallido;
    opciones.tras(PasoGuardado::sincronizado);
    if (!destino.soloCrece) {
        if (!temporal.nombrar())
            return fallido;
        opciones.tras(PasoGuardado::nombrado);
    }
    const ResultadoGuardado resultado = colocar(destino, temporal, esperada, escrita);
    if (resultado != ResultadoGuardado::guardado)
        return resultado;
    opciones.tras(PasoGuardado::renombrado);
    // The target is already the new file: a folder that fails to sync does
    // not make the save a failure, since fallido would claim the old file.
    ::fsync(destino.carpeta.get());
    return resultado;
}

} // namespace

ResultadoGuardado escribirFicheroComprobado(const std::string& nombre, const std::optional<IdentidadFichero>& esperada,
                                            const std::function<bool(std::ostream&)>& escribir,
                                            IdentidadFichero& escrita, const OpcionesGuardado& opciones)
{
    Destino destino;
    const ResultadoGuardado preparado = prepararDestino(nombre, esperada, destino);
    if (preparado != ResultadoGuardado::guardado)
        return preparado;
    return escribirYColocar(destino, esperada, escribir, escrita, opciones);
}

// Opened without blocking and checked through the descriptor: a FIFO or a
// device put at the name after any look at it is never waited on.
bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer,
                        IdentidadFichero& leida)
{
    if (nombre.find('\0') != std::string::npos)
        return false;
    const Descriptor fd(::open(nombre.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    struct stat datos = {};
    const int estado = ::fcntl(fd.get(), F_GETFL);
    if (::fstat(fd.get(), &datos) != 0 || !S_ISREG(datos.st_mode) || estado < 0 ||
        ::fcntl(fd.get(), F_SETFL, estado & ~O_NONBLOCK) != 0)
        return false;
    leida = identidadDe(datos, inodosDuraderos(fd.get()));
    BufferDescriptor buffer(fd.get(), BufferDescriptor::Sentido::lectura);
    std::istream in(&buffer);
    const bool ok = leer(in);
    return ok && !in.fail() && !buffer.fallo();
}
