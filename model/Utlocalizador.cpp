/*
 * Words a reservation for display and moves it to and from the data file as one fixed-size record.
 */
#include "model/Utlocalizador.h"

#include "datafile/Ubinario.h"

namespace {

const char* palabraEstado(tEstado estado)
{
    switch (estado) {
    case libre: return "libre.";
    case reservado: return "reservado.";
    case esperando: return "esperando.";
    case facturado: return "facturado.";
    }
    // A state byte of 7, kept as read by leerRegistro, matches no case and ends here.
    return "erroneo.";
}

} // namespace

AnsiString tLocalizador::descripcion() const
{
    return AnsiString("Localizador numero ") + AnsiString(numero) + " para el vuelo " + AnsiString(vuelo) +
        " con estado " + palabraEstado(estado);
}

bool tLocalizador::guardar(std::ostream& f) const
{
    char registro[TAMANO_REGISTRO];
    escribirRegistro(registro);
    binario::escribirBytes(f, registro, sizeof registro);
    return f.good();
}

bool tLocalizador::cargar(std::istream& f)
{
    char registro[TAMANO_REGISTRO];
    // The whole record is read before any field is set, so a short file leaves the locator
    // unchanged.
    if (!binario::leerBytes(f, registro, sizeof registro))
        return false;
    leerRegistro(registro);
    return true;
}
