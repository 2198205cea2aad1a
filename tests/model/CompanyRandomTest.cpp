// A long reproducible random walk over the catalogue's operations, checked
// after every step against a small independent model of what the catalogue
// should hold. ZORVIK_SOAK_OPS sets the number of steps (a few thousand by
// default) and ZORVIK_SOAK_SEED the seed. The operation sequence follows the
// seed; the seat-map sizes follow the clock, as every new flight's do, and
// the model learns them from each flight as it is created.
#include "model/Utcompany.h"
#include "model/Utvuelobajocoste.h"
#include "model/Utvuelonormal.h"
#include "testsupport/CatalogueRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The value of an environment variable as a decimal number, or porDefecto when it is unset or
// empty. Text without leading digits gives 0, so "abc" asks for a walk of 0 steps, which then
// fails the coverage checks at the end of the test.
long entornoONumero(const char* nombre, long porDefecto)
{
    const char* valor = std::getenv(nombre);
    return valor != nullptr && *valor != '\0' ? std::strtol(valor, nullptr, 10) : porDefecto;
}

struct RefReserva {
    int numero;
    tEstado estado;
};

// What one flight should hold, written from the booking rules alone.
struct RefVuelo {
    bool bajoCoste = false;
    int filas = 0;
    int columnas = 0;
    // One flag per seat, row by row: seat (f, c) is at f * columnas + c, so with 4 columns seat
    // (1, 2) is at 6.
    std::vector<bool> ocupados;
    // Records that hold a seat, checked-in ones included. Waiting bookings are not counted.
    int reservadas = 0;
    int facturadas = 0;
    std::vector<RefReserva> reservas;
    std::deque<int> espera;
    // The next low-cost number, shared by seated and waiting bookings and not handed out twice.
    // Normal flights leave it at 0, because their numbers are indexes into reservas.
    int contador = 0;

    int capacidad() const { return filas * columnas; }

    int posicion(int numero) const
    {
        for (std::size_t i = 0; i < reservas.size(); ++i)
            if (reservas[i].numero == numero)
                return static_cast<int>(i);
        return -1;
    }

    // Books on the model and writes loc on success alone, so a refusal leaves it as it came. A
    // low-cost flight accepts each request: with one seat, the first gets number 0 as reservado
    // and the second number 1 as esperando. A normal flight refuses once reservadas reaches the
    // capacity.
    bool reservar(int id, tLocalizador& loc)
    {
        if (bajoCoste) {
            if (reservadas < capacidad()) {
                reservas.push_back({contador, reservado});
                ++reservadas;
                loc = tLocalizador(id, contador++, reservado);
            } else {
                espera.push_back(contador);
                loc = tLocalizador(id, contador++, esperando);
            }
            return true;
        }
        if (reservadas >= capacidad())
            return false;
        // Takes the first libre record before growing the list: with states reservado, libre,
        // reservado the new booking gets number 1. When no record is libre, the list is as long as
        // reservadas, which is below the capacity, so one more fits.
        std::size_t i = 0;
        while (i < reservas.size() && reservas[i].estado != libre)
            ++i;
        if (i == reservas.size())
            reservas.push_back({static_cast<int>(i), reservado});
        reservas[i].estado = reservado;
        ++reservadas;
        loc = tLocalizador(id, static_cast<int>(i), reservado);
        return true;
    }

    // Cancels by number and says whether it did. Neither kind of flight touches ocupados or
    // facturadas here. A low-cost record is replaced or erased, while a normal one stays in the
    // list as libre, so that the later numbers still equal their indexes.
    bool eliminarReserva(int numero)
    {
        if (bajoCoste) {
            const std::size_t limite = std::min(reservas.size(), static_cast<std::size_t>(capacidad()));
            std::size_t i = 0;
            while (i < limite && reservas[i].numero != numero)
                ++i;
            if (i == limite)
                return false;
            // The front of the queue takes the cancelled record's place, so reservadas does not
            // change. With two seats, list 0, 1 and queue 2, cancelling 0 gives list 2, 1; with no
            // queue it gives list 1, and reservadas drops to 1.
            if (!espera.empty()) {
                reservas[i] = {espera.front(), reservado};
                espera.pop_front();
            } else {
                reservas.erase(reservas.begin() + static_cast<long>(i));
                reservadas = std::max(reservadas - 1, 0);
            }
            return true;
        }
        if (numero < 0 || numero >= capacidad() || numero >= static_cast<int>(reservas.size()))
            return false;
        RefReserva& r = reservas[static_cast<std::size_t>(numero)];
        if (r.estado == libre || r.estado == facturado)
            return false;
        r.estado = libre;
        reservadas = std::max(reservadas - 1, 0);
        return true;
    }

    bool facturar(int numero, int fila, int columna)
    {
        const int i = posicion(numero);
        // Refusals come before the first change, so a false answer leaves the model as it was. Row
        // and column are tested separately because a bad pair can give a valid index: on a 2 by 3
        // map, (0, 3) would give 3, which is seat (1, 0).
        if (i < 0 || reservas[static_cast<std::size_t>(i)].estado != reservado || fila < 0 || fila >= filas ||
            columna < 0 || columna >= columnas)
            return false;
        const auto celda = static_cast<std::size_t>(fila * columnas + columna);
        if (ocupados[celda])
            return false;
        ocupados[celda] = true;
        ++facturadas;
        reservas[static_cast<std::size_t>(i)].estado = facturado;
        return true;
    }
};

// How often the walk reached each kind of case. The test prints the counts and requires some to be
// above zero, so that a walk that missed the hard cases does not pass.
struct Cobertura {
    long insertados = 0, duplicados = 0, llenos = 0, cerrados = 0, promovidos = 0, reutilizados = 0, esperando = 0,
         facturados = 0, eliminados = 0;
};

class Paseo {
public:
    Paseo(unsigned semilla) : azar(semilla) {}

    // One random operation on both the catalogue and the model, comparing
    // the answers. Returns the flight it touched, if any.
    int paso(long n);
    // Every flight's place, identifier, kind and counters.
    void comprobarCatalogo();
    // Everything observable of one flight: its reservations with their
    // positions and states, the waiting numbers, every seat.
    void comprobarVuelo(int id);
    void comprobarTodos()
    {
        for (const auto& [id, ref] : modelo)
            comprobarVuelo(id);
    }

    tCompany company;
    std::map<int, RefVuelo> modelo;
    Cobertura cobertura;
    char operacion[160] = "";

private:
    using Vuelo = std::map<int, RefVuelo>::iterator;
    enum Operacion { insertar, eliminar, reservar, cancelar, buscar, facturar, buscarVuelo, operaciones };

    int entre(int menor, int mayor) { return std::uniform_int_distribution<int>(menor, mayor)(azar); }
    bool moneda(double p) { return std::bernoulli_distribution(p)(azar); }
    Operacion elegirOperacion();
    int elegirId(bool paraInsertar, bool alFoco);
    int elegirNumero(const RefVuelo* ref, bool preferirReservado);
    // A seat of the flight, mostly a free one, now and then one outside.
    std::pair<int, int> elegirAsiento(const RefVuelo* ref);

    // The steps, one per operation: each runs it on the catalogue and on
    // the model with the flight chosen (modelo.end() when the model has
    // none), compares the answers and counts the rare cases it reached.
    void pasoInsertarVuelo(int id, Vuelo vuelo);
    void pasoEliminarVuelo(int id, Vuelo vuelo);
    void pasoReservar(int id, Vuelo vuelo);
    void pasoEliminarReserva(int id, Vuelo vuelo);
    void pasoBuscarReserva(int id, Vuelo vuelo);
    void pasoFacturar(int id, Vuelo vuelo);
    void pasoBuscarVuelo(int id, Vuelo vuelo);
    RefVuelo* refDe(Vuelo vuelo) { return vuelo == modelo.end() ? nullptr : &vuelo->second; }

    std::mt19937 azar;
    long n = 0;
    int foco = 0;
};

int Paseo::elegirId(bool paraInsertar, bool alFoco)
{
    // Most operations go to one flight, chosen as each booking phase begins,
    // so that it fills, queues and is checked in to its last seat whatever
    // its size.
    if (n % 3000 == 1000 || modelo.find(foco) == modelo.end()) {
        // Stands when the model is empty; otherwise a held flight replaces it. The range has 150
        // identifiers against a limit of 100 flights, so a full catalogue still leaves some that
        // it does not hold.
        foco = entre(-20, 129);
        if (!modelo.empty()) {
            auto it = modelo.begin();
            std::advance(it, entre(0, static_cast<int>(modelo.size()) - 1));
            foco = it->first;
        }
    }
    if (paraInsertar)
        return moneda(0.8) ? entre(-20, 129) : foco;
    // With alFoco and a flight in the model, 70% of the draws give foco, 21% one of the held
    // flights and 9% an identifier that may be unknown. Removals pass false, so they do not favour
    // the flight that is meant to fill.
    if (alFoco && moneda(0.7))
        return foco;
    if (!modelo.empty() && moneda(0.7)) {
        auto it = modelo.begin();
        std::advance(it, entre(0, static_cast<int>(modelo.size()) - 1));
        return it->first;
    }
    return entre(-20, 129);
}

// Picks a booking number, mostly one the flight has given out. preferirReservado keeps to bookings
// that can still be checked in. The first draw also reaches below 0 and past the numbers in use,
// and the second gives waiting numbers, which the other operations must refuse.
int Paseo::elegirNumero(const RefVuelo* ref, bool preferirReservado)
{
    if (ref == nullptr || moneda(0.15))
        return entre(-2, ref == nullptr ? 5 : ref->contador + static_cast<int>(ref->reservas.size()) + 2);
    if (!ref->espera.empty() && moneda(0.15))
        return ref->espera[static_cast<std::size_t>(entre(0, static_cast<int>(ref->espera.size()) - 1))];
    std::vector<int> candidatos;
    for (const RefReserva& r : ref->reservas)
        if (!preferirReservado || r.estado == reservado)
            candidatos.push_back(r.numero);
    if (candidatos.empty())
        return entre(-1, static_cast<int>(ref->reservas.size()));
    return candidatos[static_cast<std::size_t>(entre(0, static_cast<int>(candidatos.size()) - 1))];
}

Paseo::Operacion Paseo::elegirOperacion()
{
    // Phases of filling, of booking, and of checking in, so that the limit of
    // 100, the waiting queue and the closing of flights are all reached.
    static const int pesos[3][operaciones] = {
        {40, 2, 25, 10, 5, 15, 3},
        {3, 1, 55, 12, 5, 20, 4},
        {10, 2, 25, 10, 5, 45, 3},
    };
    const int* peso = pesos[(n / 1000) % 3];
    int tirada = entre(0, 99);
    int op = 0;
    while (tirada >= peso[op])
        tirada -= peso[op++];
    return static_cast<Operacion>(op);
}

std::pair<int, int> Paseo::elegirAsiento(const RefVuelo* ref)
{
    int fila = ref == nullptr ? 0 : entre(-1, ref->filas);
    int columna = ref == nullptr ? 0 : entre(-1, ref->columnas);
    if (ref != nullptr && moneda(0.85)) {
        std::vector<int> libres;
        for (std::size_t c = 0; c < ref->ocupados.size(); ++c)
            if (!ref->ocupados[c])
                libres.push_back(static_cast<int>(c));
        if (!libres.empty()) {
            const int celda = libres[static_cast<std::size_t>(entre(0, static_cast<int>(libres.size()) - 1))];
            fila = celda / ref->columnas;
            columna = celda % ref->columnas;
        }
    }
    return {fila, columna};
}

int Paseo::paso(long numeroPaso)
{
    n = numeroPaso;
    const Operacion op = elegirOperacion();
    const int id = elegirId(op == insertar, op != eliminar);
    const Vuelo vuelo = modelo.find(id);
    switch (op) {
    case insertar: pasoInsertarVuelo(id, vuelo); break;
    case eliminar: pasoEliminarVuelo(id, vuelo); break;
    case reservar: pasoReservar(id, vuelo); break;
    case cancelar: pasoEliminarReserva(id, vuelo); break;
    case buscar: pasoBuscarReserva(id, vuelo); break;
    case facturar: pasoFacturar(id, vuelo); break;
    default: pasoBuscarVuelo(id, vuelo); break;
    }
    return id;
}

// A new flight is refused when its identifier is taken or the catalogue is
// full; otherwise the model learns its seat map from it.
void Paseo::pasoInsertarVuelo(int id, Vuelo vuelo)
{
    const RefVuelo* ref = refDe(vuelo);
    const bool bajoCoste = moneda(0.5);
    std::snprintf(operacion, sizeof operacion, "insertarVuelo(%d, %s)", id, bajoCoste ? "bajo coste" : "normal");
    const bool esperado = static_cast<int>(modelo.size()) < MAX_VUELOS && ref == nullptr;
    const char* rutas[] = {"Madrid", "Roma", "Lima"};
    EXPECT_EQ(company.insertarVuelo(bajoCoste, rutas[entre(0, 2)], rutas[entre(0, 2)], tHora(entre(0, 23), 5),
                                    tHora(1, entre(0, 59)), "Zorvik", id, entre(0, 500)),
              esperado);
    if (!esperado) {
        ++(ref != nullptr ? cobertura.duplicados : cobertura.llenos);
        return;
    }
    ++cobertura.insertados;
    int pos = -1;
    if (!company.buscarVuelo(id, pos)) {
        ADD_FAILURE() << "the inserted flight is not found";
        return;
    }
    tVuelo* insertado = company.vueloEn(static_cast<unsigned>(pos));
    EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(insertado) != nullptr, bajoCoste);
    RefVuelo nuevo;
    nuevo.bajoCoste = bajoCoste;
    nuevo.filas = static_cast<int>(insertado->getAvion()->getAsientos()->getFilas());
    nuevo.columnas = static_cast<int>(insertado->getAvion()->getAsientos()->getColumnas());
    EXPECT_TRUE(nuevo.filas >= 1 && nuevo.filas <= 5 && nuevo.columnas >= 1 && nuevo.columnas <= 10);
    nuevo.ocupados.assign(static_cast<std::size_t>(nuevo.capacidad()), false);
    modelo.emplace(id, std::move(nuevo));
}

void Paseo::pasoEliminarVuelo(int id, Vuelo vuelo)
{
    std::snprintf(operacion, sizeof operacion, "eliminarVuelo(%d)", id);
    EXPECT_EQ(company.eliminarVuelo(id), vuelo != modelo.end());
    if (vuelo != modelo.end()) {
        modelo.erase(vuelo);
        ++cobertura.eliminados;
    }
}

// Counts the bookings that queued and the numbers a normal flight reused.
void Paseo::pasoReservar(int id, Vuelo vuelo)
{
    RefVuelo* ref = refDe(vuelo);
    std::snprintf(operacion, sizeof operacion, "reservar(%d)", id);
    tLocalizador loc;
    tLocalizador esperado;
    const bool reutiliza = ref != nullptr && !ref->bajoCoste &&
        std::any_of(ref->reservas.begin(), ref->reservas.end(), [](const RefReserva& r) { return r.estado == libre; });
    const std::size_t enEspera = ref == nullptr ? 0 : ref->espera.size();
    const bool ok = ref != nullptr && ref->reservar(id, esperado);
    EXPECT_EQ(company.reservar(id, loc), ok);
    EXPECT_EQ(loc.descripcion(), esperado.descripcion());
    if (ok && ref->espera.size() > enEspera)
        ++cobertura.esperando;
    if (ok && reutiliza)
        ++cobertura.reutilizados;
}

// Only the number counts, whatever state the locator says; counts the
// cancellations that seated a waiting booking.
void Paseo::pasoEliminarReserva(int id, Vuelo vuelo)
{
    RefVuelo* ref = refDe(vuelo);
    const int numero = elegirNumero(ref, false);
    std::snprintf(operacion, sizeof operacion, "eliminarReserva(%d, %d)", id, numero);
    const bool promueve = ref != nullptr && ref->bajoCoste && !ref->espera.empty();
    const bool ok = ref != nullptr && ref->eliminarReserva(numero);
    EXPECT_EQ(company.eliminarReserva(tLocalizador(id, numero, static_cast<tEstado>(entre(0, 3)))), ok);
    if (ok && promueve)
        ++cobertura.promovidos;
}

void Paseo::pasoBuscarReserva(int id, Vuelo vuelo)
{
    const RefVuelo* ref = refDe(vuelo);
    const int numero = elegirNumero(ref, false);
    std::snprintf(operacion, sizeof operacion, "buscarReserva(%d, %d)", id, numero);
    tLocalizador loc(id, numero);
    tLocalizador esperado(id, numero);
    const int i = ref == nullptr ? -1 : ref->posicion(numero);
    if (i >= 0)
        esperado = tLocalizador(id, numero, ref->reservas[static_cast<std::size_t>(i)].estado);
    EXPECT_EQ(company.buscarReserva(loc), i >= 0);
    EXPECT_EQ(loc.descripcion(), esperado.descripcion());
}

// The check-in that takes the last seat closes the flight: it leaves the
// catalogue, and the model.
void Paseo::pasoFacturar(int id, Vuelo vuelo)
{
    RefVuelo* ref = refDe(vuelo);
    const int numero = elegirNumero(ref, true);
    const auto [fila, columna] = elegirAsiento(ref);
    std::snprintf(operacion, sizeof operacion, "facturar(%d, %d, %d, %d)", id, numero, fila, columna);
    tLocalizador loc(id, numero);
    tLocalizador esperado(id, numero);
    const bool ok = ref != nullptr && ref->facturar(numero, fila, columna);
    if (ok)
        esperado = tLocalizador(id, numero, facturado);
    EXPECT_EQ(company.facturar(loc, fila, columna), ok);
    EXPECT_EQ(loc.descripcion(), esperado.descripcion());
    if (!ok)
        return;
    ++cobertura.facturados;
    if (ref->facturadas >= ref->capacidad()) {
        modelo.erase(vuelo);
        ++cobertura.cerrados;
        int pos = -1;
        EXPECT_FALSE(company.buscarVuelo(id, pos));
    }
}

// A flight is found at its place in identifier order; a miss leaves the
// position alone in an empty catalogue; no position past the last holds one.
void Paseo::pasoBuscarVuelo(int id, Vuelo vuelo)
{
    std::snprintf(operacion, sizeof operacion, "buscarVuelo(%d)", id);
    int pos = -7;
    const bool hallado = company.buscarVuelo(id, pos);
    EXPECT_EQ(hallado, vuelo != modelo.end());
    if (vuelo != modelo.end()) {
        EXPECT_EQ(pos, static_cast<int>(std::distance(modelo.begin(), vuelo)));
    } else if (modelo.empty()) {
        EXPECT_EQ(pos, -7);
    }
    EXPECT_EQ(company.vueloEn(static_cast<unsigned>(MAX_VUELOS + entre(0, 1000))), nullptr);
}

void Paseo::comprobarCatalogo()
{
    ASSERT_EQ(testsupport::brokenRules(company), std::vector<std::string>{});
    ASSERT_EQ(company.numVuelos(), static_cast<int>(modelo.size()));
    unsigned pos = 0;
    for (const auto& [id, ref] : modelo) {
        tVuelo* vuelo = company.vueloEn(pos);
        ASSERT_EQ(vuelo->getId(), id) << "at position " << pos;
        ASSERT_EQ(dynamic_cast<tVueloBajoCoste*>(vuelo) != nullptr, ref.bajoCoste);
        const tAvion* avion = vuelo->getAvion();
        ASSERT_EQ(avion->getCapacidad(), ref.capacidad());
        ASSERT_EQ(avion->getReservadas(), ref.reservadas);
        ASSERT_EQ(avion->getFacturadas(), ref.facturadas);
        ASSERT_FALSE(vuelo->facturacionCompleta());
        ++pos;
    }
}

void Paseo::comprobarVuelo(int id)
{
    const auto it = modelo.find(id);
    if (it == modelo.end())
        return;
    const RefVuelo& ref = it->second;
    int pos = -1;
    ASSERT_TRUE(company.buscarVuelo(id, pos));
    tVuelo* vuelo = company.vueloEn(static_cast<unsigned>(pos));

    // The model's own invariants.
    if (ref.bajoCoste) {
        // A low-cost cancellation erases or replaces its record, so no libre one remains and the
        // length equals the count. A queue implies a full flight, because a freed seat goes to the
        // queue's front at once.
        ASSERT_EQ(static_cast<int>(ref.reservas.size()), ref.reservadas);
        ASSERT_TRUE(ref.espera.empty() || ref.reservadas == ref.capacidad());
    } else {
        ASSERT_LE(static_cast<int>(ref.reservas.size()), ref.capacidad());
    }
    std::set<int> numeros;
    for (const RefReserva& r : ref.reservas)
        ASSERT_TRUE(numeros.insert(r.numero).second) << "number " << r.numero << " held twice";
    for (int w : ref.espera)
        ASSERT_TRUE(numeros.insert(w).second) << "number " << w << " held twice";

    // The flight's list: its length, then each number at its own place,
    // which leaves no room for a number held twice.
    unsigned longitud = 0;
    // No booking has this number; the failed search is used for the list's length, which it leaves
    // in longitud.
    ASSERT_FALSE(vuelo->posicionReserva(-1000000, longitud));
    ASSERT_EQ(longitud, ref.reservas.size());
    for (std::size_t i = 0; i < ref.reservas.size(); ++i) {
        unsigned donde = 0;
        ASSERT_TRUE(vuelo->posicionReserva(ref.reservas[i].numero, donde));
        ASSERT_EQ(donde, i);
        tLocalizador loc;
        ASSERT_TRUE(vuelo->buscarReserva(ref.reservas[i].numero, loc));
        ASSERT_EQ(loc.descripcion(), tLocalizador(id, ref.reservas[i].numero, ref.reservas[i].estado).descripcion());
    }
    // Waiting bookings are never in the list; the front and the back stand for the rest.
    if (!ref.espera.empty()) {
        tLocalizador loc;
        ASSERT_FALSE(vuelo->buscarReserva(ref.espera.front(), loc));
        ASSERT_FALSE(vuelo->buscarReserva(ref.espera.back(), loc));
    }
    const matrizBool* asientos = vuelo->getAvion()->getAsientos();
    ASSERT_EQ(asientos->getFilas(), static_cast<unsigned>(ref.filas));
    ASSERT_EQ(asientos->getColumnas(), static_cast<unsigned>(ref.columnas));
    for (int f = 0; f < ref.filas; ++f)
        for (int c = 0; c < ref.columnas; ++c) {
            bool ocupado = false;
            ASSERT_TRUE(asientos->consultarCasilla(static_cast<unsigned>(f), static_cast<unsigned>(c), ocupado));
            ASSERT_EQ(ocupado, ref.ocupados[static_cast<std::size_t>(f * ref.columnas + c)]);
        }
}

} // namespace

TEST(tCompanyPaseo, RandomOperationsAgreeWithTheModelAfterEveryStep)
{
    const long pasos = entornoONumero("ZORVIK_SOAK_OPS", 6000);
    const auto semilla = static_cast<unsigned>(entornoONumero("ZORVIK_SOAK_SEED", 20261216));
    Paseo paseo(semilla);
    for (long n = 0; n < pasos; ++n) {
        const int id = paseo.paso(n);
        paseo.comprobarCatalogo();
        paseo.comprobarVuelo(id);
        // The checks above look closely at one flight. This one goes through them all after steps
        // 499, 999 and so on, to find bookings or seats changed in a flight that the steps did not
        // name.
        if (n % 500 == 499)
            paseo.comprobarTodos();
        // Stops at the first failing step, since catalogue and model may differ from there on and
        // later failures would add little. The message gives the seed, the step and the call that
        // failed.
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << semilla << ", step " << n << ": " << paseo.operacion;
            return;
        }
    }
    const Cobertura& c = paseo.cobertura;
    std::cout << pasos << " steps, seed " << semilla << ": " << c.insertados << " flights inserted, " << c.duplicados
              << " duplicates and " << c.llenos << " inserts into a full catalogue refused, " << c.eliminados
              << " removed, " << c.cerrados << " closed by check-in, " << c.facturados << " check-ins, " << c.esperando
              << " bookings queued, " << c.promovidos << " promoted, " << c.reutilizados << " numbers reused\n";
    // The walk must have reached the cases it exists for.
    EXPECT_GT(c.duplicados, 0);
    // Needs a walk long enough to hold 100 flights at once: with 50 steps it stays at 0 and the
    // test fails.
    EXPECT_GT(c.llenos, 0);
    EXPECT_GT(c.cerrados, 0);
    EXPECT_GT(c.promovidos, 0);
    EXPECT_GT(c.reutilizados, 0);
}
