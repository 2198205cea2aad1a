#pragma once

#include "datafile/Udescriptor.h"

#include <chrono>
#include <functional>
#include <string>

#include <sys/stat.h>

// The lock among copies of the program on the file a save replaces: a write
// lock of the open file (F_OFD_SETLK) on the file at the target's name. It
// takes the file open for writing, so only someone who may write the file,
// and so replace its contents anyway, can hold it; whoever may only read the
// folder cannot even open the file to try. A save holds it from its look at
// the target to its rename, so that no other copy's save comes in between.
// Won on a file that another save has just replaced, it is let go and the
// file the name holds now is locked instead.
//
// No copy of the program takes a read lock, which anyone who may read the
// file can hold: a save does not wait on one but goes on unlocked, as where
// the file system takes no locks, and then the look and the rename are two
// steps among copies. A write lock that another holder keeps past the limit
// is given up on. Where a lock is not shared (two mounts of one share, a
// network file system that keeps locks to each client) it excludes only the
// copies that reach the file through the same mount.
class CerrojoDestino {
public:
    enum class Estado {
        tomado,     // held, on the file the name holds
        sinCerrojo, // that file is found but not locked: a reader holds a read lock, or locks are not taken there
        libre,      // the name holds nothing
        ocupado,    // another holder kept the file past the limit
        fallo,      // the name holds what does not open for writing as a regular file
    };

    // Locks the file nombre names in the folder open as carpeta, waiting
    // for another holder until limite at most. Released when this goes.
    CerrojoDestino(int carpeta, const std::string& nombre, std::chrono::steady_clock::time_point limite);
    CerrojoDestino(const CerrojoDestino&) = delete;
    CerrojoDestino& operator=(const CerrojoDestino&) = delete;
    ~CerrojoDestino() = default;

    [[nodiscard]] Estado estado() const { return estado_; }
    // Whether visto, the name's file as a look found it, is the file locked
    // (or found unlocked): the one a save may replace now.
    [[nodiscard]] bool cubre(const struct stat& visto) const;

private:
    // Locks the file open as fd, waiting on another holder's write lock.
    Estado bloquear(std::chrono::steady_clock::time_point limite);

    Descriptor fd;
    struct stat datos = {};
    Estado estado_ = Estado::fallo;
};

// While one lives on a thread, a save of that thread that has waited for
// another holder's lock for 50 milliseconds calls aviso, and again every 50
// milliseconds until it has the lock or gives up, so that a window can show
// that it waits rather than look frozen. An inner one replaces the outer one
// while it lives.
class AvisoEspera {
public:
    explicit AvisoEspera(std::function<void()> aviso);
    AvisoEspera(const AvisoEspera&) = delete;
    AvisoEspera& operator=(const AvisoEspera&) = delete;
    ~AvisoEspera();

private:
    std::function<void()> llamar;
    const std::function<void()>* anterior;
};
