#pragma once

#include "datafile/Ufichero.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

// What only tests choose about a save: the named temporary file that file
// systems without unnamed files get, and a look at each step, so that a save
// can be stopped there.
enum class PasoGuardado {
    creado,       // the new file exists, empty
    escrito,      // escribir has run and the stream is flushed
    sincronizado, // the new bytes are on disk
    nombrado,     // the new file has its temporary name
    renombrado,   // the new file is the target
};

struct OpcionesGuardado {
    bool sinNombre = true;
    std::function<void(PasoGuardado)> trasPaso;
};

[[nodiscard]] bool escribirFicheroSeguro(const std::string& nombre, const std::function<bool(std::ostream&)>& escribir,
                                         const OpcionesGuardado& opciones);
[[nodiscard]] ResultadoGuardado escribirFicheroComprobado(const std::string& nombre,
                                                          const std::optional<IdentidadFichero>& esperada,
                                                          const std::function<bool(std::ostream&)>& escribir,
                                                          IdentidadFichero& escrita, const OpcionesGuardado& opciones);
