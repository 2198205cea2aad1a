#include "model/Utvuelo.h"

#include "containers/Uerrores.h"
#include "datafile/Ubinario.h"
#include "datafile/Umemoria.h"
#include "text/CodePages.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <new>

tVuelo::tVuelo(const std::string& unOrigen, const std::string& unDestino, const tHora& unaSalida,
               const tHora& unaDuracion, const std::string& unaCompania, int unId, int unPrecio)
    : origen(unOrigen),
      destino(unDestino),
      salida(unaSalida),
      duracion(unaDuracion),
      compania(unaCompania),
      id(unId),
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
    // The reservation is checked first, so that a number nobody holds, a
    // cancelled booking or a passenger already seated never takes a seat.
    unsigned pos = 0;
    if (!posicionReserva(loc.getNumero(), pos))
        return false;
    tLocalizador& reserva = reservas[pos];
    if (!reserva.estaReservado() || !avion->ocuparAsiento(fila, columna))
        return false;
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
    return readSame(origen, origenBuscado) && readSame(destino, destinoBuscado);
}

// Records 2 to 18 of a flight; the kind byte before them is the kind's.
bool tVuelo::guardar(std::ostream& f)
{
    if (avion == nullptr) { // a flight built empty and never loaded has nothing to write
        f.setstate(std::ios::failbit);
        return false;
    }
    salida.guardar(f);
    duracion.guardar(f);
    binario::escribir(f, static_cast<std::int32_t>(id));
    binario::escribir(f, static_cast<std::int32_t>(precio));
    binario::escribirTexto(f, origen);
    binario::escribirTexto(f, destino);
    binario::escribirTexto(f, compania);
    avion->guardar(f);
    const std::uint32_t n = reservas.longitud();
    binario::escribir(f, n);
    binario::EscritorRegistros registros(f, n, tLocalizador::TAMANO_REGISTRO);
    for (std::uint32_t i = 0; i < n; ++i)
        reservas[i].escribirRegistro(registros.siguiente());
    registros.volcar();
    return f.good();
}

// Stops at the first failed read. A flight whose cargar failed is only fit to
// be destroyed: its fields may be half read.
bool tVuelo::cargar(std::istream& f)
{
    origen.clear();
    destino.clear();
    compania.clear();
    std::int32_t unId = 0;
    std::int32_t unPrecio = 0;
    if (!salida.cargar(f) || !duracion.cargar(f) || !binario::leer(f, unId) || !binario::leer(f, unPrecio))
        return false;
    id = unId;
    precio = unPrecio;
    if (!binario::leerTexto(f, origen) || !binario::leerTexto(f, destino) || !binario::leerTexto(f, compania))
        return false;
    asignarAvion(new tAvion(1, 1));
    if (!avion->cargar(f))
        return false;
    reservas.vaciar();
    long long mayorNumero = 0; // only a low-cost flight numbers from it, after its queue too
    return cargarLocalizadores(f, reservas, mayorNumero);
}

bool tVuelo::cargarLocalizadores(std::istream& f, Lista<tLocalizador>& lista, long long& mayorNumero)
{
    std::uint32_t n = 0;
    if (!binario::leer(f, n))
        return false;
    binario::LectorRegistros registros(f, n, tLocalizador::TAMANO_REGISTRO);
    if (f.good()) // a count the file cannot hold is damage, not memory
        reservarMemoria(n, Lista<tLocalizador>::bytesPorElemento());
    for (std::uint32_t i = 0; i < n; ++i) {
        const char* registro = registros.siguiente();
        if (registro == nullptr)
            return false;
        tLocalizador loc;
        loc.leerRegistro(registro);
        if (loc.getNumero() > mayorNumero)
            mayorNumero = loc.getNumero();
        // The list absorbs a failed node allocation; the load stops at the
        // first one instead of trying again for every record left. The
        // list's own count, without a virtual call for each of millions.
        const std::uint32_t antes = lista.Lista::longitud();
        lista.insertarFinal(loc);
        if (lista.Lista::longitud() == antes)
            throw std::bad_alloc();
    }
    return f.good();
}
