#include "Utlocalizador.h"

namespace {

const char* palabraEstado(tEstado estado)
{
    switch (estado) {
    case libre: return "libre.";
    case reservado: return "reservado.";
    case esperando: return "esperando.";
    case facturado: return "facturado.";
    }
    return "erroneo.";
}

} // namespace

AnsiString tLocalizador::descripcion() const
{
    return AnsiString("Localizador numero ") + AnsiString(numero) + " para el vuelo " + AnsiString(vuelo) +
           " con estado " + palabraEstado(estado);
}
