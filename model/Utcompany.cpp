#include "model/Utcompany.h"

#include "datafile/Ubinario.h"
#include "datafile/Ufichero.h"
#include "datafile/Umemoria.h"
#include "model/Utvuelobajocoste.h"
#include "model/Utvuelonormal.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <utility>

bool menorId(tVuelo* a, tVuelo* b)
{
    return *a < *b;
}

tCompany::~tCompany()
{
    for (int i = 0; i < nVuelos; ++i)
        delete vuelos[static_cast<unsigned>(i)];
}

void tCompany::intercambiar(tCompany& otra) noexcept
{
    vuelos.intercambiar(otra.vuelos);
    std::swap(nVuelos, otra.nVuelos);
}

tVuelo* tCompany::vueloEn(unsigned pos)
{
    if (pos >= static_cast<unsigned>(MAX_VUELOS))
        return nullptr;
    return vuelos[pos];
}

bool tCompany::insertarVuelo(bool bajoCoste, const std::string& origen, const std::string& destino, const tHora& salida,
                             const tHora& duracion, const std::string& compania, int id, int precio)
{
    if (nVuelos >= MAX_VUELOS)
        return false;
    tVuelo* nuevo = nullptr;
    if (bajoCoste)
        nuevo = new tVueloBajoCoste(origen, destino, salida, duracion, compania, id, precio);
    else
        nuevo = new tVueloNormal(origen, destino, salida, duracion, compania, id, precio);
    // The list absorbs a failed node allocation and still answers true, so
    // the length tells whether the flight really went in.
    const unsigned antes = vuelos.longitud();
    if (!vuelos.insertarOrd(nuevo) || vuelos.longitud() == antes) {
        delete nuevo;
        return false;
    }
    ++nVuelos;
    return true;
}

bool tCompany::buscarVuelo(int id, int& pos)
{
    if (vuelos.vacia())
        return false;
    // The list compares whole flights, so the key is a flight of its own.
    const tVuelo* modelo = vuelos.primero();
    tVueloNormal clave(modelo->getOrigen(), modelo->getDestino(), modelo->getSalida(), modelo->getDuracion(),
                       modelo->getCompania(), id, modelo->getPrecio());
    unsigned encontrada = 0;
    const bool hallado = vuelos.buscar(&clave, encontrada);
    pos = static_cast<int>(encontrada);
    return hallado;
}

void tCompany::quitarVueloEn(unsigned pos)
{
    delete vuelos[pos];
    vuelos.eliminar(pos);
    --nVuelos;
}

tVuelo* tCompany::vueloConId(int id)
{
    int pos = 0;
    if (!buscarVuelo(id, pos))
        return nullptr;
    return vuelos[static_cast<unsigned>(pos)];
}

bool tCompany::eliminarVuelo(int id)
{
    int pos = 0;
    if (!buscarVuelo(id, pos))
        return false;
    quitarVueloEn(static_cast<unsigned>(pos));
    return true;
}

bool tCompany::reservar(int id, tLocalizador& loc)
{
    tVuelo* vuelo = vueloConId(id);
    return vuelo != nullptr && vuelo->reservar(loc);
}

bool tCompany::eliminarReserva(const tLocalizador& loc)
{
    tVuelo* vuelo = vueloConId(loc.getVuelo());
    return vuelo != nullptr && vuelo->eliminarReserva(loc);
}

bool tCompany::buscarReserva(tLocalizador& loc)
{
    tVuelo* vuelo = vueloConId(loc.getVuelo());
    return vuelo != nullptr && vuelo->buscarReserva(loc.getNumero(), loc);
}

bool tCompany::facturar(tLocalizador& loc, int fila, int columna)
{
    int pos = 0;
    if (!buscarVuelo(loc.getVuelo(), pos))
        return false;
    tVuelo* vuelo = vuelos[static_cast<unsigned>(pos)];
    if (!vuelo->facturar(loc, fila, columna))
        return false;
    // Closed by the position just found: loc now carries the stored
    // reservation, whose flight field a data file may have set to anything.
    if (vuelo->facturacionCompleta())
        quitarVueloEn(static_cast<unsigned>(pos));
    return true;
}

bool tCompany::guardar(const std::string& fichero)
{
    IdentidadFichero escrito;
    const auto escribir = [this](std::ostream& f) { return escribirCatalogo(f, *this); };
    return escribirFicheroComprobado(fichero, std::nullopt, escribir, escrito) == ResultadoGuardado::guardado;
}

bool tCompany::cargar(const std::string& fichero)
{
    IdentidadFichero leido;
    const auto leer = [this](std::istream& f) { return leerCatalogo(f, *this); };
    return leerFicheroRegular(fichero, leer, leido);
}

bool escribirCatalogo(std::ostream& f, tCompany& c)
{
    binario::escribir(f, static_cast<std::int32_t>(c.numVuelos()));
    for (int i = 0; i < c.numVuelos() && f.good(); ++i)
        c.vueloEn(static_cast<unsigned>(i))->guardar(f);
    return f.good();
}

// Keeps every flight read completely before a failure, and at most
// MAX_VUELOS of them; a file that announces more, or fewer than none, is
// reported as a failure, and so is one that holds bytes after its last
// flight: a saved file ends there, so its count was damaged. The flights are
// read into a catalogue of their own, so that running out of memory costs
// c nothing; what the file announces is counted against memory as one load.
bool leerCatalogo(std::istream& f, tCompany& c)
{
    const PresupuestoMemoria presupuesto; // what the whole file announces must fit at once
    tCompany leida;
    std::int32_t anunciados = 0;
    bool ok = binario::leer(f, anunciados) && anunciados >= 0;
    for (std::int32_t i = 0; ok && i < anunciados && leida.nVuelos < MAX_VUELOS; ++i) {
        std::uint8_t tipo = 0;
        if (!binario::leer(f, tipo)) {
            ok = false;
            break;
        }
        std::unique_ptr<tVuelo> vuelo;
        if (tipo == 0)
            vuelo = std::make_unique<tVueloNormal>();
        else
            vuelo = std::make_unique<tVueloBajoCoste>();
        const unsigned antes = leida.vuelos.longitud();
        if (!vuelo->cargar(f)) {
            ok = false;
        } else if (!leida.vuelos.insertarOrd(vuelo.get())) {
            // an identifier read before: the first one stays
        } else if (leida.vuelos.longitud() == antes) {
            throw std::bad_alloc(); // the list could not make room for it
        } else {
            vuelo.release();
            ++leida.nVuelos;
        }
    }
    if (anunciados > MAX_VUELOS || (ok && binario::restantes(f) != 0))
        ok = false;
    c.intercambiar(leida);
    return ok && !f.fail();
}
