#pragma once

#include <functional>

// What only tests choose about a save; the program always leaves them as
// they are. A save's steps, in the order they run: a hook given trasPaso runs
// right after each one, on the saving thread, so that a test can kill the
// process there or act as another writer between two steps.
enum class PasoGuardado {
    creado,       // the new file exists, empty
    escrito,      // escribir has run and the stream is flushed
    sincronizado, // the new bytes are on disk
    comprobando,  // the target's lock is held, where it can be, and the look at the target comes next (again
                  // when the name changed hands meanwhile)
    nombrado,     // the new file has its temporary name, the rename over the target comes next (only over a file)
    renombrado,   // the new file is the target
};

struct OpcionesGuardado {
    // False writes under the temporary name from the start, as file systems
    // without unnamed files make every save do.
    bool sinNombre = true;
    std::function<void(PasoGuardado)> trasPaso;
    // True for a step makes the system's answer to it a failure although
    // the step ran, as a network file system's is when the reply to a step
    // its server performed is lost: for escrito, sincronizado, nombrado and
    // renombrado.
    std::function<bool(PasoGuardado)> fingirFallo = {};

    void tras(PasoGuardado paso) const
    {
        if (trasPaso)
            trasPaso(paso);
    }
    [[nodiscard]] bool fallaTras(PasoGuardado paso) const { return fingirFallo && fingirFallo(paso); }
};
