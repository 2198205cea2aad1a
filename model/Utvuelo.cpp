#include "Utvuelo.h"

#include "Uerrores.h"

#include <cstdlib>
#include <ctime>

tVuelo::tVuelo(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
               const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio)
    : origen(unOrigen), destino(unDestino), salida(unaSalida), duracion(unaDuracion), compania(unaCompania), id(unId),
      precio(unPrecio)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int columnas = std::rand() % 10 + 1;
    const int filas = std::rand() % 5 + 1;
    avion = new tAvion(filas, columnas);
}

tVuelo::tVuelo() = default;

tVuelo::~tVuelo()
{
    delete avion;
}

void tVuelo::asignarAvion(tAvion* nuevo)
{
    delete avion;
    avion = nuevo;
}

bool tVuelo::posicionReserva(int numero, unsigned& pos)
{
    unsigned i = 0;
    bool encontrado = false;
    try {
        while (i < reservas.longitud() && reservas[i].getNumero() != numero)
            ++i;
        encontrado = i < reservas.longitud();
    } catch (const Error&) {
        encontrado = false;
    }
    pos = i;
    return encontrado;
}

bool tVuelo::buscarReserva(int numero, tLocalizador& loc)
{
    unsigned pos = 0;
    if (!posicionReserva(numero, pos))
        return false;
    loc = reservas[pos];
    return true;
}

bool tVuelo::facturar(tLocalizador& loc, int fila, int columna)
{
    // The reservation is found first, so that a number nobody holds never takes a seat.
    unsigned pos = 0;
    if (!posicionReserva(loc.getNumero(), pos))
        return false;
    if (!avion->ocuparAsiento(fila, columna))
        return false;
    tLocalizador& reserva = reservas[pos];
    reserva.marcarFacturado();
    loc = reserva;
    return true;
}

bool tVuelo::facturacionCompleta() const
{
    return avion->getFacturadas() >= avion->getCapacidad();
}

bool tVuelo::mismoTrayecto(const std::string& origenBuscado, const std::string& destinoBuscado) const
{
    return origen == origenBuscado && destino == destinoBuscado;
}
