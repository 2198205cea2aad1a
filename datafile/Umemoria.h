#pragma once

#include <cstdint>
#include <string>

// What a load may still take of the machine's memory, known before it
// allocates for what a file announces. On Linux an allocation seldom fails:
// a process that takes more than it may is ended by the system instead, with
// everything it held. So a load that announces more than a little measures
// what the process may still use, once, and refuses at once what would not
// fit, by std::bad_alloc, as if the memory had run out.
//
// What the process may still use is the least of: what the system has
// available (MemAvailable), what each memory cgroup the process is in leaves
// below its limit, at every level up to the top of its hierarchy (v2
// memory.max and memory.current, v1 memory.limit_in_bytes and
// usage_in_bytes; the file cache the cgroup could drop, inactive_file,
// counts as free), and what the limits on its address space and data
// (RLIMIT_AS, RLIMIT_DATA) leave. Swap counts for nothing: a load never
// pushes the machine into it. Other processes take memory too, so a load
// leaves an eighth of that, and at least 16 MiB, to the program and the
// system.

// The bytes the process may still take. raiz is prefixed to every path read
// (/proc/meminfo, /proc/self/cgroup, /proc/self/mountinfo, /proc/self/statm
// and the cgroup files), so that a test can give a tree of its own; what
// cannot be read sets no limit. Reads a handful of small files each call.
[[nodiscard]] std::uint64_t memoriaDisponible(const std::string& raiz = "");

// One load's account of the memory it announced: while one is open on a
// thread, every reservarMemoria of that thread counts against it, so that a
// file that announces a little in many places is measured whole. One opened
// inside another adds nothing: the outer one counts.
class PresupuestoMemoria {
public:
    PresupuestoMemoria();
    PresupuestoMemoria(const PresupuestoMemoria&) = delete;
    PresupuestoMemoria& operator=(const PresupuestoMemoria&) = delete;
    ~PresupuestoMemoria();

    // What the load has counted so far, and whether it has looked at the
    // machine yet.
    [[nodiscard]] std::uint64_t contados() const { return anunciados; }
    [[nodiscard]] bool medido() const { return mirado; }

private:
    friend void reservarMemoria(std::uint64_t cuenta, std::uint64_t tamano);

    bool propio = false;
    std::uint64_t anunciados = 0;
    std::uint64_t antesDeMirar = 0;        // counted before the look, already in memory then
    std::uint64_t permitidos = UINT64_MAX; // what the look allowed beyond those
    bool mirado = false;
};

// The load of this thread is about to allocate cuenta x tamano bytes for what
// the file announces: counts them, or throws std::bad_alloc, counting
// nothing, when they would not fit. Looks at the machine only once the load
// has counted 16 MiB, and then once; without a PresupuestoMemoria open, a
// call is a load of its own. Constant time but for that one look.
void reservarMemoria(std::uint64_t cuenta, std::uint64_t tamano);
