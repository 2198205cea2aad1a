#pragma once

#include <functional>

// What only tests choose about a save; the program always leaves both as
// they are. A save's steps, in the order they run: a hook given trasPaso runs
// right after each one, on the saving thread, so that a test can kill the
// process there or act as another writer between two steps.
enum class PasoGuardado {
    creado,       // the new file exists, empty
    escrito,      // escribir has run and the stream is flushed
    sincronizado, // the new bytes are on disk
    nombrado,     // the new file has its temporary name
    renombrado,   // the new file is the target
};

struct OpcionesGuardado {
    // False writes under the temporary name from the start, as file systems
    // without unnamed files make every save do.
    bool sinNombre = true;
    std::function<void(PasoGuardado)> trasPaso;

    void tras(PasoGuardado paso) const
    {
        if (trasPaso)
            trasPaso(paso);
    }
};
