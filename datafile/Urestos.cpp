#include "datafile/Urestos.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view PRINCIPIO = ".zorvik4-";
constexpr std::string_view FINAL = ".tmp";
// 62 symbols: about 143 random bits, more than anyone guesses or types.
constexpr std::size_t LETRAS = 24;
// Long enough that a save in progress has locked its file well before.
constexpr std::time_t EDAD_MINIMA = 60;

void quitarSiEsResto(int carpeta, const char* nombre, std::time_t ahora)
{
    const int fd = ::openat(carpeta, nombre, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat abierto {};
    struct stat enCarpeta {};
    const bool resto = ::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) && abierto.st_uid == ::geteuid() &&
        abierto.st_nlink == 1 && abierto.st_mtim.tv_sec <= ahora - EDAD_MINIMA && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(carpeta, nombre, &enCarpeta, AT_SYMLINK_NOFOLLOW) == 0 && enCarpeta.st_dev == abierto.st_dev &&
        enCarpeta.st_ino == abierto.st_ino;
    // The lock goes with the descriptor, after the unlink: no save can take
    // the file in between.
    if (resto)
        ::unlinkat(carpeta, nombre, 0);
    ::close(fd);
}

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

void quitarRestos(int carpeta)
{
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
    const std::time_t ahora = std::time(nullptr);
    while (const dirent* entrada = ::readdir(dir.get()))
        if (esNombreTemporal(entrada->d_name))
            quitarSiEsResto(carpeta, entrada->d_name, ahora);
}
