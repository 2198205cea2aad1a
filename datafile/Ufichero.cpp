#include "datafile/Ufichero.h"

#include "datafile/Ubinario.h"
#include "datafile/UficheroOpciones.h"
#include "datafile/Urestos.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The new file from its creation until it is renamed over the target. Hands
// its one descriptor to the stream that writes it; every other use of the
// file goes through that same descriptor. A temporary name it gave the file
// goes on every way out but a rename, if the name still is that file.
class Temporal {
public:
    Temporal(int dir, bool sinNombre, mode_t modo) : carpeta(dir)
    {
        if (sinNombre) {
            fd = ::openat(carpeta, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modo);
            // Refused where the file system has no unnamed files, or the
            // system does not know them: write under a name from the start.
            if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return;
        }
        if (fd < 0) {
            const std::string propuesto = nombreTemporalNuevo();
            fd = ::openat(carpeta, propuesto.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
            if (fd < 0)
                return;
            nombre = propuesto;
        }
        // Marks the file as in use for the clean-up of any other save.
        ::flock(fd, LOCK_EX | LOCK_NB);
        ::fstat(fd, &datos);
    }
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
    ~Temporal()
    {
        if (!nombre.empty() && !entregado) {
            struct stat ahora {};
            if (::fstatat(carpeta, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 && ahora.st_dev == datos.st_dev &&
                ahora.st_ino == datos.st_ino)
                ::unlinkat(carpeta, nombre.c_str(), 0);
        }
        if (fd >= 0)
            ::close(fd);
    }

    [[nodiscard]] int descriptor() const { return fd; }
    [[nodiscard]] const std::string& getNombre() const { return nombre; }

    // Gives the stream the descriptor; the stream closes it from then on.
    void abrirEn(std::ofstream& out)
    {
        __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary, TAMANO_BUFFER);
        if (!buffer.is_open())
            return;
        out.rdbuf()->swap(buffer);
        fd = -1;
    }

    // Gives an unnamed file its temporary name.
    bool nombrar(int abierto)
    {
        if (!nombre.empty())
            return true;
        const std::string propuesto = nombreTemporalNuevo();
        // Linking a descriptor directly may need a privilege the program lacks;
        // the process's own view of its descriptors does not.
        if (::linkat(abierto, "", carpeta, propuesto.c_str(), AT_EMPTY_PATH) != 0 &&
            ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(abierto)).c_str(), carpeta, propuesto.c_str(),
                     AT_SYMLINK_FOLLOW) != 0)
            return false;
        nombre = propuesto;
        return true;
    }
    void entregar() { entregado = true; }

private:
    int carpeta;
    int fd = -1;
    struct stat datos {};
    std::string nombre;
    bool entregado = false;
};

} // namespace

bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir)
{
    return escribirFicheroSeguro(nombre, escribir, OpcionesGuardado{});
}

bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir,
                           const OpcionesGuardado& opciones)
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

    quitarRestos(carpeta.get());
    // A new target gets what the system gives any new file (umask, default
    // ACL); one that exists, its own permissions and owner below.
    Temporal temporal(carpeta.get(), opciones.sinNombre, existe ? 0600 : 0666);
    const int fd = temporal.descriptor();
    if (fd < 0)
        return false;
    paso(PasoGuardado::creado);
    if (existe) {
        if (::fchown(fd, previo.st_uid, previo.st_gid) != 0) {
            // Only root can hand a file to another owner; anyone else keeps it as theirs.
        }
        // A file system that keeps no permissions (FAT through FUSE) refuses
        // the call but gives every file the same ones: only the result counts.
        struct stat nuevo {};
        if (::fchmod(fd, previo.st_mode & 07777) != 0 &&
            (::fstat(fd, &nuevo) != 0 || (nuevo.st_mode & 07777) != (previo.st_mode & 07777)))
            return false;
    }

    std::ofstream out;
    temporal.abrirEn(out);
    if (!out.is_open())
        return false;
    const bool escrito = escribir(out) && !out.flush().fail();
    paso(PasoGuardado::escrito);
    if (!escrito || ::fsync(fd) != 0)
        return false;
    paso(PasoGuardado::sincronizado);
    if (!temporal.nombrar(fd))
        return false;
    paso(PasoGuardado::nombrado);
    if (::renameat(carpeta.get(), temporal.getNombre().c_str(), carpeta.get(), base.c_str()) != 0)
        return false;
    temporal.entregar();
    paso(PasoGuardado::renombrado);
    // The target is already the new file: a folder that fails to sync does
    // not make the save a failure, since false would claim the old file.
    ::fsync(carpeta.get());
    return true;
}

bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer)
{
    struct stat datos {};
    if (nombre.find('\0') != std::string::npos || ::stat(nombre.c_str(), &datos) != 0 || !S_ISREG(datos.st_mode))
        return false;
    const auto buffer = std::make_unique_for_overwrite<char[]>(TAMANO_BUFFER);
    std::ifstream in;
    in.rdbuf()->pubsetbuf(buffer.get(), static_cast<std::streamsize>(TAMANO_BUFFER));
    in.open(nombre, std::ios::binary);
    // The size of the file opened, not of whatever the name held at stat.
    if (!in.is_open() || !in.seekg(0, std::ios::end))
        return false;
    const std::streamoff tamano = in.tellg();
    if (tamano < 0 || !in.seekg(0, std::ios::beg))
        return false;
    binario::fijarRestantes(in, static_cast<std::uint64_t>(tamano));
    const bool ok = leer(in);
    in.close();
    return ok && !in.fail();
}
