#include "datafile/Uidentidad.h"

#include <linux/magic.h>
#include <sys/vfs.h>

// FAT and exFAT number a file anew each time the system reads it back into
// memory, and a file system through FUSE passes on whatever numbers its
// server makes up, which may even differ for one file reached under two
// spellings of its name.
bool inodosDuraderos(int fd)
{
    struct statfs sistema = {};
    if (::fstatfs(fd, &sistema) != 0)
        return true;
    switch (sistema.f_type) {
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case FUSE_SUPER_MAGIC: return false;
    default: return true;
    }
}

IdentidadFichero identidadDe(const struct stat& datos, bool duraderos)
{
    IdentidadFichero identidad{0, 0, static_cast<std::int64_t>(datos.st_size),
                               static_cast<std::int64_t>(datos.st_mtim.tv_sec),
                               static_cast<std::int64_t>(datos.st_mtim.tv_nsec)};
    if (duraderos) {
        identidad.dispositivo = static_cast<std::uint64_t>(datos.st_dev);
        identidad.inodo = static_cast<std::uint64_t>(datos.st_ino);
    }
    return identidad;
}
