/*
 * Reads folders into sorted sets that a test can compare whole, and backdates entries through the
 * system call, keeping no state between calls.
 */
#include "testsupport/Carpeta.h"

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace prueba {

std::set<std::string> contenido(const std::filesystem::path& carpeta)
{
    std::set<std::string> nombres;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta))
        nombres.insert(entrada.path().filename().string());
    return nombres;
}

std::set<std::string> ficherosBajo(const std::filesystem::path& carpeta)
{
    std::set<std::string> rutas;
    // The iterator does not descend into linked folders by default, so a link cycle cannot trap
    // it.
    for (const auto& entrada : std::filesystem::recursive_directory_iterator(carpeta))
        if (!entrada.is_directory())
            rutas.insert(entrada.path().lexically_relative(carpeta).generic_string());
    return rutas;
}

bool envejecer(const std::filesystem::path& ruta, std::chrono::seconds hace)
{
    // Whole seconds: at clock time 1000, the default two minutes give 880.
    const timespec entonces{std::time(nullptr) - static_cast<std::time_t>(hace.count()), 0};
    const timespec tiempos[] = {entonces, entonces};
    return ::utimensat(AT_FDCWD, ruta.c_str(), tiempos, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace prueba
