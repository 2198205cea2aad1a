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

bool tLocalizador::guardar(std::ofstream& f) const
{
    char registro[TAMANO_REGISTRO];
    escribirRegistro(registro);
    binario::escribirBytes(f, registro, sizeof registro);
    return f.good();
}

bool tLocalizador::cargar(std::ifstream& f)
{
    char registro[TAMANO_REGISTRO];
    if (!binario::leerBytes(f, registro, sizeof registro))
        return false;
    leerRegistro(registro);
    return true;
}

void tLocalizador::escribirRegistro(char* registro) const
{
    binario::codificar(registro, static_cast<std::int32_t>(vuelo));
    binario::codificar(registro + 4, static_cast<std::int32_t>(numero));
    binario::codificar(registro + 8, static_cast<std::uint8_t>(estado));
}

// Any state byte is kept as it is; the description calls the unknown ones erroneous.
void tLocalizador::leerRegistro(const char* registro)
{
    vuelo = binario::decodificar<std::int32_t>(registro);
    numero = binario::decodificar<std::int32_t>(registro + 4);
    estado = static_cast<tEstado>(binario::decodificar<std::uint8_t>(registro + 8));
}
