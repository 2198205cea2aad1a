#pragma once

#include <cstdint>

#include <sys/stat.h>

// Which file a name led to when it was read or written, as the file system
// tells files apart: its size and when its contents last changed, to the
// nanosecond, and, where the file system keeps a file's inode number for as
// long as the file lasts (ext4, tmpfs, btrfs, XFS, NFS...), its device and
// inode. Another writer's save, which renames a new file over the name,
// gives another inode; a rewrite or a truncation in place gives another
// time or size.
//
// FAT and exFAT number a file anew whenever the system reads it back into
// memory, and a file system through FUSE passes on what its server makes up:
// there device and inode stay 0, so that a file the system forgot and read
// again, or a stick mounted again, is still the same file. There a file put
// in its place with the same size within one tick of the file system's clock
// (two seconds on FAT) passes for the same file.
//
// The contents themselves are not compared: a rewrite in place to the same
// size within one tick of the clock, or one that sets the old time back,
// passes for the same file, and a copy with the same bytes under a new inode
// does not.
struct IdentidadFichero {
    std::uint64_t dispositivo = 0; // 0 where inode numbers do not last
    std::uint64_t inodo = 0;       // 0 there as well
    std::int64_t tamano = 0;
    std::int64_t segundos = 0; // of the last change to the contents
    std::int64_t nanosegundos = 0;

    friend bool operator==(const IdentidadFichero&, const IdentidadFichero&) = default;
};

// Whether the file system open as fd keeps a file's inode number for as long
// as the file lasts.
[[nodiscard]] bool inodosDuraderos(int fd);

// The identity of the file datos describes, on a file system that keeps
// inode numbers or not (inodosDuraderos).
[[nodiscard]] IdentidadFichero identidadDe(const struct stat& datos, bool duraderos);
