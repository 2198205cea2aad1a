#pragma once

#include "datafile/UbufferDescriptor.h"
#include "datafile/Udescriptor.h"

#include <ostream>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

// A save's new file, from its creation in the target's folder until it is
// renamed over the target: owns its one descriptor and the stream that
// writes through it, and knows its temporary name. The name is chosen at
// once, though an unnamed file gets it only at nombrar. Every way out but
// entregar removes the name again, if it still is this file; never any
// other file.
class Temporal {
public:
    // An unnamed file where sinNombre asks for one and the file system has
    // them, otherwise a file under the temporary name; descriptor() is -1
    // when neither could be made. A save in progress holds a lock on it,
    // which tells the clean-up of any other save that it is in use.
    Temporal(int carpeta, bool sinNombre, mode_t modo);
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
    ~Temporal();

    [[nodiscard]] int descriptor() const { return fd.get(); }
    // The name the file has, or will have once nombrar has run.
    [[nodiscard]] const std::string& getNombre() const { return nombre; }
    // Writes the file through its descriptor; flushing it writes it out.
    [[nodiscard]] std::ostream& flujo() { return out; }

    // Gives the file what the target (open as origen, described by previo)
    // had (Uherencia.h), marked first as a leftover of ours when it goes to
    // another owner (Urestos.h); the mark goes at entregar.
    [[nodiscard]] bool heredarDe(int origen, const struct stat& previo);
    // Gives an unnamed file its temporary name.
    [[nodiscard]] bool nombrar();
    // The file is the target now: nothing of it goes, and it is no leftover.
    void entregar();

private:
    // The new file, unnamed or under nombre; nombrado tells which.
    static Descriptor crear(int carpeta, const std::string& nombre, bool sinNombre, mode_t modo, bool& nombrado);

    int carpeta;
    std::string nombre;
    bool nombrado = false;
    Descriptor fd;
    struct stat datos = {};
    bool marcado = false;
    bool entregado = false;
    BufferDescriptor buffer;
    std::ostream out;
};
