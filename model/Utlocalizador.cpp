#include "Utlocalizador.h"

#include "Ubinario.h"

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

// One write and one read per record: a waiting queue can hold millions.
bool tLocalizador::guardar(std::ofstream& f) const
{
    char registro[TAMANO_REGISTRO];
    binario::codificar(registro, static_cast<std::int32_t>(vuelo));
    binario::codificar(registro + 4, static_cast<std::int32_t>(numero));
    binario::codificar(registro + 8, static_cast<std::uint8_t>(estado));
    binario::escribirBytes(f, registro, sizeof registro);
    return f.good();
}

// Any state byte is kept as it is; the description calls the unknown ones erroneous.
bool tLocalizador::cargar(std::ifstream& f)
{
    char registro[TAMANO_REGISTRO];
    if (!binario::leerBytes(f, registro, sizeof registro))
        return false;
    vuelo = binario::decodificar<std::int32_t>(registro);
    numero = binario::decodificar<std::int32_t>(registro + 4);
    estado = static_cast<tEstado>(binario::decodificar<std::uint8_t>(registro + 8));
    return true;
}
