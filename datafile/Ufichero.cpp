#include "datafile/Ufichero.h"

#include "datafile/Uatributos.h"
#include "datafile/Ubinario.h"
#include "datafile/UficheroOpciones.h"
#include "datafile/Urestos.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <utility>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t TAMANO_BUFFER = std::size_t{1} << 16;
// As many links in a row as the system itself follows.
constexpr int MAX_ENLACES = 40;

// The file that saving really replaces: the target itself or, through any
// chain of symbolic links, the file the last one names, which need not exist
// yet. Nothing for a loop of links or a path the system cannot look at.
std::optional<std::filesystem::path> destinoReal(std::filesystem::path ruta)
{
    for (int saltos = 0; saltos <= MAX_ENLACES; ++saltos) {
        struct stat datos {};
        if (::lstat(ruta.c_str(), &datos) != 0)
            return errno == ENOENT ? std::optional(ruta) : std::nullopt;
        if (!S_ISLNK(datos.st_mode))
            return ruta;
        std::error_code ec;
        const std::filesystem::path leido = std::filesystem::read_symlink(ruta, ec);
        if (ec)
            return std::nullopt;
        // A relative link is read from the link's own folder.
        ruta = ruta.parent_path() / leido;
    }
    return std::nullopt;
}

IdentidadFichero identidadDe(const struct stat& datos)
{
    return {static_cast<std::uint64_t>(datos.st_dev), static_cast<std::uint64_t>(datos.st_ino),
            static_cast<std::int64_t>(datos.st_size), static_cast<std::int64_t>(datos.st_mtim.tv_sec),
            static_cast<std::int64_t>(datos.st_mtim.tv_nsec)};
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int abierto) : fd(abierto) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    [[nodiscard]] int get() const { return fd; }

private:
    int fd;
};

// The new file from its creation until it is renamed over the target, with
// the stream that writes it. Its one descriptor serves every use of the file
// for as long as the Temporal lives: once the stream has it, the stream
// closes it when the Temporal goes. The temporary name is chosen at once,
// though an unnamed file gets it only at nombrar; it goes on every way out
// but a rename, if the name still is that file.
class Temporal {
public:
    Temporal(int dir, bool sinNombre, mode_t modo) : carpeta(dir), nombre(nombreTemporalNuevo())
    {
        if (sinNombre) {
            fd = ::openat(carpeta, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
            // Refused where the file system has no unnamed files, or the
            // system does not know them: write under a name from the start.
            if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return;
        }
        if (fd < 0) {
            fd = ::openat(carpeta, nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
            if (fd < 0)
                return;
            nombrado = true;
        }
        // Marks the file as in use for the clean-up of any other save.
        ::flock(fd, LOCK_EX | LOCK_NB);
        ::fstat(fd, &datos);
    }
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
    ~Temporal()
    {
        if (nombrado && !entregado) {
            struct stat ahora {};
            if (::fstatat(carpeta, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 && ahora.st_dev == datos.st_dev &&
                ahora.st_ino == datos.st_ino)
                ::unlinkat(carpeta, nombre.c_str(), 0);
        }
        if (!out.is_open() && fd >= 0)
            ::close(fd);
    }

    [[nodiscard]] int descriptor() const { return fd; }
    // The name the file has, or will have once nombrar has run.
    [[nodiscard]] const std::string& getNombre() const { return nombre; }

    // The stream that writes the file; null where it cannot be made.
    std::ostream* abrir()
    {
        __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary, TAMANO_BUFFER);
        if (!buffer.is_open())
            return nullptr;
        out.rdbuf()->swap(buffer);
        return &out;
    }

    // Marks the file as a leftover of ours before it is handed to another
    // owner (see Urestos.h); the mark goes at entregar.
    void marcar() { marcado = marcarResto(fd, nombre); }

    // Gives an unnamed file its temporary name.
    bool nombrar()
    {
        if (nombrado)
            return true;
        // Linking a descriptor directly may need a privilege the program lacks;
        // the process's own view of its descriptors does not.
        if (::linkat(fd, "", carpeta, nombre.c_str(), AT_EMPTY_PATH) != 0 &&
            ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd)).c_str(), carpeta, nombre.c_str(),
                     AT_SYMLINK_FOLLOW) != 0)
            return false;
        nombrado = true;
        return true;
    }

    // The file is the target now: nothing of it goes, and it is no leftover.
    void entregar()
    {
        entregado = true;
        if (marcado)
            quitarMarca(fd);
    }

private:
    int carpeta;
    int fd = -1;
    struct stat datos {};
    std::string nombre;
    bool nombrado = false;
    bool marcado = false;
    bool entregado = false;
    std::ofstream out;
};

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

// Gives the new file what the target (open as origen, described by previo) had,
// so that no one gains access by the save: its owner, or at least its group,
// where the user may set them; its extended attributes and access list; its
// permissions. A change of owner clears the set-id bits and a file's
// capabilities, so it comes first; the permissions come last and set the
// access list's mask to the group bits, which are the old mask.
bool heredar(Temporal& temporal, int origen, const struct stat& previo)
{
    const int fd = temporal.descriptor();
    if (previo.st_uid != ::geteuid())
        temporal.marcar();
    // Only root can hand a file to another owner; a member of the group may
    // still give it the group. What either call achieved is read back below.
    if (::fchown(fd, previo.st_uid, previo.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), previo.st_gid) != 0) {
        // neither: the file stays the user's, in the user's group
    }
    struct stat nuevo {};
    if (::fstat(fd, &nuevo) != 0)
        return false;
    mode_t modo = previo.st_mode & 07777;
    // Under another group the group gets what everybody else gets.
    if (nuevo.st_gid != previo.st_gid)
        modo = (modo & ~mode_t{070}) | ((modo & 07) << 3);
    if (!copiarAtributos(origen, fd, MARCA_RESTO))
        return false;
    // A file system that keeps no permissions (FAT through FUSE) refuses
    // the call but gives every file the same ones: only the result counts.
    return ::fchmod(fd, modo) == 0 || (::fstat(fd, &nuevo) == 0 && (nuevo.st_mode & 07777) == modo);
}

// A folder that only grows (append-only) or never changes (immutable) takes
// no rename and gives back no name: a save there could only leave its new
// file behind for good.
bool soloCrece(int carpeta)
{
    int banderas = 0;
    return ::ioctl(carpeta, FS_IOC_GETFLAGS, &banderas) == 0 && (banderas & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// What a checked save expects at its target and what it tells back.
struct Comprobacion {
    const std::optional<IdentidadFichero>& esperada;
    IdentidadFichero& escrita;
    bool cambiado = false;
};

// Whether the new file may go over the target: no file is expected, or the
// name, looked at in the folder the rename goes through, holds the file
// expected or nothing. Records the new file's identity on the way.
bool puedeReemplazar(int carpeta, const std::string& base, int fd, Comprobacion& comprobacion)
{
    struct stat datos {};
    if (::fstat(fd, &datos) != 0)
        return false;
    comprobacion.escrita = identidadDe(datos);
    if (!comprobacion.esperada)
        return true;
    if (::fstatat(carpeta, base.c_str(), &datos, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    comprobacion.cambiado = identidadDe(datos) != *comprobacion.esperada;
    return !comprobacion.cambiado;
}

bool reemplazar(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir,
                const OpcionesGuardado& opciones, Comprobacion* comprobacion);

} // namespace

bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir)
{
    return escribirFicheroSeguro(nombre, escribir, OpcionesGuardado{});
}

bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir,
                           const OpcionesGuardado& opciones)
{
    return reemplazar(nombre, escribir, opciones, nullptr);
}

ResultadoGuardado escribirFicheroComprobado(const std::string& nombre, const std::optional<IdentidadFichero>& esperada,
                                            const std::function<bool(std::ostream&)>& escribir,
                                            IdentidadFichero& escrita)
{
    return escribirFicheroComprobado(nombre, esperada, escribir, escrita, OpcionesGuardado{});
}

ResultadoGuardado escribirFicheroComprobado(const std::string& nombre, const std::optional<IdentidadFichero>& esperada,
                                            const std::function<bool(std::ostream&)>& escribir,
                                            IdentidadFichero& escrita, const OpcionesGuardado& opciones)
{
    Comprobacion comprobacion{esperada, escrita};
    if (reemplazar(nombre, escribir, opciones, &comprobacion))
        return ResultadoGuardado::guardado;
    return comprobacion.cambiado ? ResultadoGuardado::cambiado : ResultadoGuardado::fallido;
}

namespace {

bool reemplazar(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir,
                const OpcionesGuardado& opciones, Comprobacion* comprobacion)
{
    const auto paso = [&opciones](PasoGuardado p) {
        if (opciones.trasPaso)
            opciones.trasPaso(p);
    };
    // A name with a NUL byte would reach the system cut short: another file.
    if (nombre.empty() || nombre.find('\0') != std::string::npos)
        return false;
    const std::optional<std::filesystem::path> destino = destinoReal(nombre);
    if (!destino)
        return false;
    const std::string base = destino->filename().string();
    const Descriptor carpeta(
        ::open(destino->has_parent_path() ? destino->parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (carpeta.get() < 0)
        return false;

    struct stat previo {};
    const bool existe = ::fstatat(carpeta.get(), base.c_str(), &previo, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existe && errno != ENOENT)
        return false;
    if (existe && (!S_ISREG(previo.st_mode) || ::faccessat(carpeta.get(), base.c_str(), W_OK, 0) != 0))
        return false;

    if (soloCrece(carpeta.get()))
        return false;
    quitarRestos(carpeta.get(), base);
    const Descriptor origen(existe ? abrirDestino(carpeta.get(), base, previo) : -1);
    if (existe && origen.get() < 0)
        return false;
    // A new target gets what the system gives any new file (umask, default
    // ACL); one that exists, what it had, below.
    Temporal temporal(carpeta.get(), opciones.sinNombre, existe ? 0600 : 0666);
    const int fd = temporal.descriptor();
    if (fd < 0)
        return false;
    paso(PasoGuardado::creado);
    if (existe && !heredar(temporal, origen.get(), previo))
        return false;

    std::ostream* out = temporal.abrir();
    if (out == nullptr)
        return false;
    const bool escrito = escribir(*out) && !out->flush().fail();
    paso(PasoGuardado::escrito);
    if (!escrito || ::fsync(fd) != 0)
        return false;
    paso(PasoGuardado::sincronizado);
    if (!temporal.nombrar())
        return false;
    paso(PasoGuardado::nombrado);
    if (comprobacion != nullptr && !puedeReemplazar(carpeta.get(), base, fd, *comprobacion))
        return false;
    if (::renameat(carpeta.get(), temporal.getNombre().c_str(), carpeta.get(), base.c_str()) != 0)
        return false;
    temporal.entregar();
    paso(PasoGuardado::renombrado);
    // The target is already the new file: a folder that fails to sync does
    // not make the save a failure, since false would claim the old file.
    ::fsync(carpeta.get());
    return true;
}

} // namespace

bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer)
{
    IdentidadFichero leida;
    return leerFicheroRegular(nombre, leer, leida);
}

// Opened without blocking and checked through the descriptor: a FIFO or a
// device put at the name after any look at it is never waited on.
bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer,
                        IdentidadFichero& leida)
{
    if (nombre.find('\0') != std::string::npos)
        return false;
    const int fd = ::open(nombre.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in | std::ios::binary, TAMANO_BUFFER);
    if (!buffer.is_open()) {
        ::close(fd);
        return false;
    }
    struct stat datos {};
    const int estado = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode) || estado < 0 ||
        ::fcntl(fd, F_SETFL, estado & ~O_NONBLOCK) != 0)
        return false;
    leida = identidadDe(datos);
    std::istream in(&buffer);
    binario::fijarRestantes(in, static_cast<std::uint64_t>(datos.st_size));
    const bool ok = leer(in);
    return buffer.close() != nullptr && ok && !in.fail();
}
