/*
 * Ties a catalogue to the file identity last read or written. Both saves go through one writer and
 * differ only in the identity they demand: the remembered one, or none. That identity is replaced
 * only on success, so a failed load or save leaves the earlier expectation standing.
 */
#include "model/Utficheroabierto.h"

#include "model/Utcompany.h"

#include <istream>
#include <ostream>

ResultadoGuardado tFicheroAbierto::guardar(tCompany& c, const std::string& nombre)
{
    return escribir(c, nombre, esperado);
}

ResultadoGuardado tFicheroAbierto::sustituir(tCompany& c, const std::string& nombre)
{
    return escribir(c, nombre, std::nullopt);
}

ResultadoGuardado tFicheroAbierto::escribir(tCompany& c, const std::string& nombre,
                                            const std::optional<IdentidadFichero>& previsto)
{
    IdentidadFichero escrito;
    const auto bytes = [&c](std::ostream& f) { return escribirCatalogo(f, c); };
    const ResultadoGuardado resultado = escribirFicheroComprobado(nombre, previsto, bytes, escrito);
    // previsto may refer to esperado itself, so esperado changes only after the write has
    // returned.
    if (resultado == ResultadoGuardado::guardado) {
        esperado = escrito;
        deCarga = false;
    }
    return resultado;
}

bool tFicheroAbierto::cargar(tCompany& c, const std::string& nombre)
{
    IdentidadFichero leido;
    const auto leer = [&c](std::istream& f) { return leerCatalogo(f, c); };
    if (!leerFicheroRegular(nombre, leer, leido))
        return false;
    esperado = leido;
    deCarga = true;
    return true;
}

void tFicheroAbierto::olvidar()
{
    esperado.reset();
    deCarga = false;
}
