#pragma once

#include <cstdint>

// Which file a name led to when it was read or written, as the file system
// tells files apart: its device and inode, its size, and when its contents
// last changed, to the nanosecond. Another writer's save, which renames a new
// file over the name, gives another inode; a rewrite or a truncation in place
// gives another time or size. The contents themselves are not compared: a
// rewrite in place to the same size within one tick of the file system's
// clock, or one that sets the old time back, passes for the same file, and a
// copy with the same bytes under a new inode does not.
struct IdentidadFichero {
    std::uint64_t dispositivo = 0;
    std::uint64_t inodo = 0;
    std::int64_t tamano = 0;
    std::int64_t segundos = 0; // of the last change to the contents
    std::int64_t nanosegundos = 0;

    friend bool operator==(const IdentidadFichero&, const IdentidadFichero&) = default;
};
