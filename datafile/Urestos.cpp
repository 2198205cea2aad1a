#include "datafile/Urestos.h"

#include "datafile/Uidentidad.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::string_view PRINCIPIO = ".zorvik4-";
constexpr std::string_view FINAL = ".tmp";
// 62 symbols: about 143 random bits, more than anyone guesses or types.
constexpr std::size_t LETRAS = 24;
// Long enough that a save in progress has locked its file well before.
constexpr std::time_t EDAD_MINIMA = 60;

// What a candidate is; for one that may yet become a leftover (too recent,
// or a save holds it), from when it may.
struct Veredicto {
    enum { ajeno, aunNo, quitado } tipo = ajeno;
    std::time_t desde = 0;
};

bool mismoFichero(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether visto, found in the folder open as carpeta, is the file destino
// describes: the same inode or, where inode numbers do not tell files apart,
// the same identity (Uidentidad.h), so that no spelling of its name hides it.
bool esDestino(const struct stat& visto, const struct stat* destino, int carpeta)
{
    return destino != nullptr &&
        (mismoFichero(visto, *destino) ||
         (!inodosDuraderos(carpeta) && identidadDe(visto, false) == identidadDe(*destino, false)));
}

// The file open as fd carries the mark with the name it has.
bool marcadoConNombre(int fd, std::string_view nombre)
{
    char valor[PRINCIPIO.size() + LETRAS + FINAL.size() + 1];
    const ssize_t leido = ::fgetxattr(fd, MARCA_RESTO, valor, sizeof valor);
    return leido >= 0 && std::string_view(valor, static_cast<std::size_t>(leido)) == nombre;
}

Veredicto quitarSiEsResto(int carpeta, const char* nombre, const struct stat* destino, std::time_t ahora)
{
    // A look before opening anything: folders, links, FIFOs and devices are
    // never opened, nor the target.
    struct stat visto = {};
    if (::fstatat(carpeta, nombre, &visto, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(visto.st_mode) ||
        visto.st_nlink != 1 || esDestino(visto, destino, carpeta))
        return {};
    if (visto.st_mtim.tv_sec > ahora - EDAD_MINIMA)
        return {Veredicto::aunNo, visto.st_mtim.tv_sec + EDAD_MINIMA};
    const int fd = ::openat(carpeta, nombre, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    Veredicto veredicto;
    struct stat abierto = {};
    struct stat enCarpeta = {};
    if (::fstat(fd, &abierto) == 0 && mismoFichero(abierto, visto) && S_ISREG(abierto.st_mode) &&
        abierto.st_nlink == 1 && (abierto.st_uid == ::geteuid() || marcadoConNombre(fd, nombre))) {
        if (abierto.st_mtim.tv_sec > ahora - EDAD_MINIMA)
            veredicto = {Veredicto::aunNo, abierto.st_mtim.tv_sec + EDAD_MINIMA};
        else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            veredicto = {Veredicto::aunNo, ahora + EDAD_MINIMA};
        else if (::fstatat(carpeta, nombre, &enCarpeta, AT_SYMLINK_NOFOLLOW) == 0 && mismoFichero(enCarpeta, abierto) &&
                 ::unlinkat(carpeta, nombre, 0) == 0)
            veredicto.tipo = Veredicto::quitado;
    }
    // The lock goes with the descriptor, after the unlink: no save can take
    // the file in between.
    ::close(fd);
    return veredicto;
}

// What the folder open as carpeta is, lasting as long as the folder does: its
// file system and its handle there (which holds the generation of an inode
// number the system reuses), or its inode number where there is no handle.
std::string identidad(int carpeta)
{
    struct stat datos = {};
    if (::fstat(carpeta, &datos) != 0)
        return {};
    std::string clave(reinterpret_cast<const char*>(&datos.st_dev), sizeof datos.st_dev);
    alignas(file_handle) unsigned char espacio[sizeof(file_handle) + MAX_HANDLE_SZ] = {};
    auto* manejador = reinterpret_cast<file_handle*>(espacio);
    manejador->handle_bytes = MAX_HANDLE_SZ;
    int montaje = 0;
    if (::name_to_handle_at(carpeta, "", manejador, &montaje, AT_EMPTY_PATH) == 0)
        return clave.append(reinterpret_cast<const char*>(&manejador->handle_type), sizeof manejador->handle_type)
            .append(reinterpret_cast<const char*>(manejador->f_handle), manejador->handle_bytes);
    return clave.append(reinterpret_cast<const char*>(&datos.st_ino), sizeof datos.st_ino);
}

// When each folder this run looked at needs another look: never, unless it
// held a candidate that may yet become a leftover.
constexpr std::time_t NUNCA = std::numeric_limits<std::time_t>::max();
std::mutex vistasCerrojo;
std::map<std::string, std::time_t> proximaVisita;

} // namespace

std::string nombreTemporalNuevo()
{
    static constexpr std::string_view SIMBOLOS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::random_device azar;
    std::uniform_int_distribution<std::size_t> elegir(0, SIMBOLOS.size() - 1);
    std::string nombre(PRINCIPIO);
    for (std::size_t i = 0; i < LETRAS; ++i)
        nombre += SIMBOLOS[elegir(azar)];
    return nombre.append(FINAL);
}

bool esNombreTemporal(std::string_view nombre)
{
    if (nombre.size() != PRINCIPIO.size() + LETRAS + FINAL.size() || !nombre.starts_with(PRINCIPIO) ||
        !nombre.ends_with(FINAL))
        return false;
    const std::string_view letras = nombre.substr(PRINCIPIO.size(), LETRAS);
    return std::all_of(letras.begin(), letras.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool marcarResto(int fd, const std::string& nombre)
{
    return ::fsetxattr(fd, MARCA_RESTO, nombre.data(), nombre.size(), 0) == 0;
}

void quitarMarca(int fd)
{
    ::fremovexattr(fd, MARCA_RESTO);
}

void quitarRestos(int carpeta, const struct stat* destino)
{
    const std::string clave = identidad(carpeta);
    const std::time_t ahora = std::time(nullptr);
    {
        const std::lock_guard<std::mutex> cerrado(vistasCerrojo);
        const auto vista = proximaVisita.find(clave);
        if (!clave.empty() && vista != proximaVisita.end() && ahora < vista->second)
            return;
    }
    // A descriptor of its own: the listing's position is not the caller's.
    const int listado = ::openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listado < 0)
        return;
    const auto cerrar = [](DIR* d) { ::closedir(d); };
    const std::unique_ptr<DIR, decltype(cerrar)> dir(::fdopendir(listado), cerrar);
    if (!dir) {
        ::close(listado);
        return;
    }
    std::time_t proxima = NUNCA;
    while (const dirent* entrada = ::readdir(dir.get())) {
        if ((entrada->d_type != DT_REG && entrada->d_type != DT_UNKNOWN) || !esNombreTemporal(entrada->d_name))
            continue;
        const Veredicto veredicto = quitarSiEsResto(carpeta, entrada->d_name, destino, ahora);
        if (veredicto.tipo == Veredicto::aunNo)
            proxima = std::min(proxima, veredicto.desde);
    }
    if (!clave.empty()) {
        const std::lock_guard<std::mutex> cerrado(vistasCerrojo);
        proximaVisita[clave] = proxima;
    }
}
