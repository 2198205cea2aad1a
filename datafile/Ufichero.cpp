#include "datafile/Ufichero.h"

#include "datafile/Ubinario.h"
#include "datafile/UbufferDescriptor.h"
#include "datafile/Ucerrojo.h"
#include "datafile/Udescriptor.h"
#include "datafile/Uenlaces.h"
#include "datafile/Urestos.h"
#include "datafile/Utemporal.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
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

// A save that cannot have the target's lock within this gives up: no copy's
// save holds it longer than milliseconds.
constexpr std::chrono::seconds ESPERA_MAXIMA{5};

// What the look at the target's name found, and whether the save may go on:
// the name holds nothing, or the file expected, or anything when nothing is
// expected, and it must then be a regular file. escrita is the new file's
// identity.
struct Vista {
    ResultadoGuardado resultado = ResultadoGuardado::fallido;
    bool hay = false; // the name holds something
    struct stat datos = {};
};

Vista mirar(const Destino& destino, int fd, const std::optional<IdentidadFichero>& esperada, IdentidadFichero& escrita)
{
    Vista vista;
    struct stat nuevo = {};
    if (::fstat(fd, &nuevo) != 0)
        return vista;
    // The new file lies beside the target, on its file system.
    const bool duraderos = inodosDuraderos(fd);
    escrita = identidadDe(nuevo, duraderos);
    if (::fstatat(destino.carpeta.get(), destino.base.c_str(), &vista.datos, AT_SYMLINK_NOFOLLOW) != 0) {
        vista.resultado = errno == ENOENT ? ResultadoGuardado::guardado : ResultadoGuardado::fallido;
        return vista;
    }
    vista.hay = true;
    if (!S_ISREG(vista.datos.st_mode))
        vista.resultado = esperada ? ResultadoGuardado::cambiado : ResultadoGuardado::fallido;
    else if (esperada && identidadDe(vista.datos, duraderos) != *esperada)
        vista.resultado = ResultadoGuardado::cambiado;
    else
        vista.resultado = ResultadoGuardado::guardado;
    return vista;
}

// Whether the target's name holds the new file now, whatever the steps
// answered: a network file system that performs a rename may still report
// it failed, when its reply is lost. nuevo is the new file as the look saw
// it: a server that lost track of the rename may not even describe the open
// file any more. Where inode numbers do not tell files apart, the temporary
// name must no longer hold the file either.
bool esAhoraElNuevo(const Destino& destino, const Temporal& temporal, const IdentidadFichero& nuevo)
{
    struct stat visto = {};
    const int carpeta = destino.carpeta.get();
    const bool duraderos = inodosDuraderos(carpeta);
    if (::fstatat(carpeta, destino.base.c_str(), &visto, AT_SYMLINK_NOFOLLOW) != 0 ||
        identidadDe(visto, duraderos) != nuevo)
        return false;
    return duraderos || !temporal.tieneNombre() ||
        ::fstatat(carpeta, temporal.getNombre().c_str(), &visto, AT_SYMLINK_NOFOLLOW) != 0;
}

// How putting the new file at the target's name went.
enum class Paso { hecho, nombreTomado, fallado };

// The name holds nothing: the new file takes it only if it still is free,
// linked straight under it when it has no name yet, so that it never needs
// one. Where the file system cannot rename only onto a free name, it is
// renamed plainly, and a copy that took the name in between is replaced.
Paso ocuparNombre(const Destino& destino, const Temporal& temporal, const OpcionesGuardado& opciones)
{
    const int carpeta = destino.carpeta.get();
    bool hecho = false;
    if (!temporal.tieneNombre()) {
        hecho = temporal.enlazarComo(destino.base);
    } else {
        hecho =
            ::renameat2(carpeta, temporal.getNombre().c_str(), carpeta, destino.base.c_str(), RENAME_NOREPLACE) == 0;
        if (!hecho && (errno == EINVAL || errno == ENOSYS))
            hecho = ::renameat(carpeta, temporal.getNombre().c_str(), carpeta, destino.base.c_str()) == 0;
    }
    if (hecho && !opciones.fallaTras(PasoGuardado::renombrado))
        return Paso::hecho;
    return !hecho && errno == EEXIST ? Paso::nombreTomado : Paso::fallado;
}

// The name holds the file the lock covers: the new file gets its temporary
// name only now, after the look, and is renamed over it at once.
Paso sustituir(const Destino& destino, Temporal& temporal, const OpcionesGuardado& opciones)
{
    const int carpeta = destino.carpeta.get();
    if (!temporal.nombrar() || opciones.fallaTras(PasoGuardado::nombrado))
        return Paso::fallado;
    opciones.tras(PasoGuardado::nombrado);
    if (::renameat(carpeta, temporal.getNombre().c_str(), carpeta, destino.base.c_str()) != 0 ||
        opciones.fallaTras(PasoGuardado::renombrado))
        return Paso::fallado;
    return Paso::hecho;
}

// Puts the new file in the target's place if it still may: renamed over the
// file the target's lock covers, or put under the name when it is free. The
// look and that step are one among copies of the program. A step that fails
// is answered by what the target's name holds after it.
ResultadoGuardado colocar(const Destino& destino, Temporal& temporal, const std::optional<IdentidadFichero>& esperada,
                          IdentidadFichero& escrita, const OpcionesGuardado& opciones)
{
    const auto limite = std::chrono::steady_clock::now() + ESPERA_MAXIMA;
    for (;;) {
        const CerrojoDestino cerrojo(destino.carpeta.get(), destino.base, limite);
        if (cerrojo.estado() == CerrojoDestino::Estado::ocupado)
            return ResultadoGuardado::ocupado;
        opciones.tras(PasoGuardado::comprobando);
        const Vista vista = mirar(destino, temporal.descriptor(), esperada, escrita);
        if (vista.resultado != ResultadoGuardado::guardado)
            return vista.resultado;
        Paso paso = Paso::fallado;
        if (!vista.hay)
            paso = ocuparNombre(destino, temporal, opciones);
        else if (destino.soloCrece || cerrojo.estado() == CerrojoDestino::Estado::fallo)
            return ResultadoGuardado::fallido;
        else if (cerrojo.cubre(vista.datos))
            paso = sustituir(destino, temporal, opciones);
        else
            paso = Paso::nombreTomado; // another file than the one locked: lock that one
        if (paso == Paso::nombreTomado && std::chrono::steady_clock::now() < limite)
            continue;
        if (paso == Paso::nombreTomado)
            return ResultadoGuardado::ocupado;
        if (paso == Paso::fallado && !esAhoraElNuevo(destino, temporal, escrita))
            return ResultadoGuardado::fallido;
        temporal.entregar();
        return ResultadoGuardado::guardado;
    }
}

// Writes the new file beside the target, gives it what the target had and
// puts it on disk; then puts it in the target's place if it still may, named
// only there. Each step is followed by the tests' hook for it
// (UficheroOpciones.h).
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
    if (!escrito || opciones.fallaTras(PasoGuardado::escrito) || ::fsync(fd) != 0 ||
        opciones.fallaTras(PasoGuardado::sincronizado))
        return fallido;
    opciones.tras(PasoGuardado::sincronizado);
    const ResultadoGuardado resultado = colocar(destino, temporal, esperada, escrita, opciones);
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
