#pragma once

#include "datafile/Ufichero.h"
#include "datafile/Uidentidad.h"

#include <optional>
#include <string>

class tCompany;

// The data file a catalogue is kept in: which file its name led to when the
// catalogue was last read from it or written to it, so that a save notices
// another writer's save in between and answers cambiado instead of writing
// over it. Holds neither the name, which its owner keeps and passes to every
// call, nor the catalogue. Copied freely.
class tFicheroAbierto {
public:
    // Writes c to nombre's file, replacing it whole or not at all, while the
    // name still holds the file expected there, or nothing; without a file
    // expected, whatever it holds. On guardado the new file is the one expected.
    [[nodiscard]] ResultadoGuardado guardar(tCompany& c, const std::string& nombre);
    // The same whatever the name holds now, for when the operator said so; the
    // file expected changes only on guardado.
    [[nodiscard]] ResultadoGuardado sustituir(tCompany& c, const std::string& nombre);
    // Reads nombre's file into c (leerCatalogo: on a damaged file c keeps the
    // flights read whole). True when the whole file was read, and only then is
    // it the file expected; std::bad_alloc, as tCompany::cargar, when memory
    // runs out.
    [[nodiscard]] bool cargar(tCompany& c, const std::string& nombre);
    // Expects no file any more: the name was chosen anew.
    void olvidar();

    // Whether the file expected was read by cargar rather than written by a save.
    [[nodiscard]] bool vieneDeCarga() const { return deCarga; }

private:
    ResultadoGuardado escribir(tCompany& c, const std::string& nombre, const std::optional<IdentidadFichero>& previsto);

    std::optional<IdentidadFichero> esperado;
    bool deCarga = false;
};
