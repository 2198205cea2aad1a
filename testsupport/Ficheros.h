#pragma once

// The save and the load that do not mind which file it was, for the suites,
// tools and benchmarks where that is not the point: the data file's and the
// catalogue's, each on the program's own checked pair with nothing expected.

#include "datafile/Ufichero.h"
#include "model/Utcompany.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace prueba {

// Replaces whatever the name holds; true when the target holds the new bytes.
[[nodiscard]] inline bool escribirFicheroSeguro(const std::string& nombre,
                                                const std::function<bool(std::ostream&)>& escribir,
                                                const OpcionesGuardado& opciones = {})
{
    IdentidadFichero escrita;
    return escribirFicheroComprobado(nombre, std::nullopt, escribir, escrita, opciones) == ResultadoGuardado::guardado;
}

// leerFicheroRegular, forgetting which file was read.
[[nodiscard]] inline bool leerFicheroRegular(const std::string& nombre, const std::function<bool(std::istream&)>& leer)
{
    IdentidadFichero leida;
    return ::leerFicheroRegular(nombre, leer, leida);
}

// The catalogue's save over whatever the name holds; true on guardado.
[[nodiscard]] inline bool guardarFichero(tCompany& c, const std::string& fichero)
{
    IdentidadFichero escrita;
    return c.guardar(fichero, std::nullopt, escrita) == ResultadoGuardado::guardado;
}

// The catalogue's load, forgetting which file was read.
[[nodiscard]] inline bool cargarFichero(tCompany& c, const std::string& fichero)
{
    IdentidadFichero leida;
    return c.cargar(fichero, leida);
}

} // namespace prueba
