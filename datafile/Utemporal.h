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
// once, though an unnamed file gets it only at nombrar, or never when it
// goes straight to a free name (enlazarComo). Every way out but entregar
// removes the name again, if it still is this file; never any other file.
class Temporal {
public:
    enum class Forma {
        sinNombreSiCabe, // unnamed where the file system has such files, else named
        conNombre,       // under the temporary name from the start
        sinNombre,       // unnamed or not at all: a folder that only grows keeps any name
    };

    // The new file in the form asked for; descriptor() is -1 when it could
    // not be made. A save in progress holds a lock on it, which tells the
    // clean-up of any other save that it is in use.
    Temporal(int carpeta, Forma forma, mode_t modo);
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
    ~Temporal();

    [[nodiscard]] int descriptor() const { return fd.get(); }
    // The name the file has, or will have once nombrar has run.
    [[nodiscard]] const std::string& getNombre() const { return nombre; }
    // Whether the file is under that name now.
    [[nodiscard]] bool tieneNombre() const { return nombrado; }
    // Writes the file through its descriptor; flushing it writes it out.
    [[nodiscard]] std::ostream& flujo() { return out; }

    // Gives the file what the target (open as origen, described by previo)
    // had (Uherencia.h), marked first as a leftover of ours when it goes to
    // another owner (Urestos.h); the mark goes at entregar.
    [[nodiscard]] bool heredarDe(int origen, const struct stat& previo);
    // Gives an unnamed file its temporary name. True as well when the system
    // said the link failed but the name holds the file.
    [[nodiscard]] bool nombrar();
    // Gives an unnamed file the name como, which must be free; the caller
    // hands it over (entregar) once it is the target.
    [[nodiscard]] bool enlazarComo(const std::string& como) const;
    // The file is the target now: nothing of it goes, and it is no leftover.
    void entregar();

private:
    // The new file, unnamed or under nombre; nombrado tells which.
    static Descriptor crear(int carpeta, const std::string& nombre, Forma forma, mode_t modo, bool& nombrado);
    // Links the unnamed file under como in the folder.
    [[nodiscard]] bool enlazar(const std::string& como) const;
    // Whether como, in the folder, is this file.
    [[nodiscard]] bool esEste(const std::string& como) const;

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
