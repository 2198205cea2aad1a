// The operations that the containers', the flights' and the catalogue's
// callers are promised, written as such a caller writes them: with the
// standard file streams, the arguments the operations name and the results
// they give. Every check here is made by the compiler, so a restructuring
// that drops an operation, changes its arguments or its result, or makes a
// virtual one plain, no longer builds. The virtual operations are checked by
// overriding them. At run time, the session at the end gets the results the
// operations promise, through the files they write.
#include "containers/Ucolaiter.h"
#include "containers/Uerrores.h"
#include "containers/Utlista.h"
#include "containers/Utlistaord.h"
#include "containers/Utmatriz.h"
#include "model/Utavion.h"
#include "model/Utcompany.h"
#include "model/Uthora.h"
#include "model/Utlocalizador.h"
#include "model/Utvuelo.h"
#include "model/Utvuelobajocoste.h"
#include "model/Utvuelonormal.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// The tables of calls are laid out by hand, one call a line: the two
// releases' clang-format lay out requires-expressions differently.
// clang-format off
// The error classes: plain values with a message, not polymorphic.
static_assert(std::is_base_of_v<Error, ErrRango> && std::is_base_of_v<Error, ErrVacia> &&
              std::is_base_of_v<Error, ErrIter>);
// A virtual function added to Error would fail this line. Copying matters because throwing a named
// error object copies it into the exception object.
static_assert(!std::is_polymorphic_v<Error> && std::is_copy_constructible_v<ErrRango> &&
              std::is_copy_assignable_v<ErrVacia>);
// The string forms are tested as direct construction, so an explicit constructor satisfies them
// too.
static_assert(std::is_default_constructible_v<Error> && std::is_constructible_v<Error, std::string> &&
              std::is_default_constructible_v<ErrRango> && std::is_constructible_v<ErrRango, std::string> &&
              std::is_default_constructible_v<ErrVacia> && std::is_constructible_v<ErrVacia, std::string> &&
              std::is_default_constructible_v<ErrIter> && std::is_constructible_v<ErrIter, std::string>);

// The list: its public operations, and the cursor machinery its kinds build on.
template <class T>
concept ListaDelCatalogo = requires(Lista<T> l, const T& x, T& y, std::uint32_t pos) {
    { l.vaciar() } -> std::same_as<void>;
    { l.longitud() } -> std::same_as<std::uint32_t>;
    { l.vacia() } -> std::same_as<bool>;
    { l.consultar(pos) } -> std::same_as<T&>;
    { l.obtener(pos, y) } -> std::same_as<void>;
    { l[pos] } -> std::same_as<T&>;
    { l.insertar(pos, x) } -> std::same_as<void>;
    { l.eliminar(pos) } -> std::same_as<void>;
    { l.insertarFinal(x) } -> std::same_as<void>;
    { l.primero() } -> std::same_as<T&>;
    { l.eliminarPrimero() } -> std::same_as<void>;
};
// A concept is checked only for the types it is asked about: here an element that is a pointer and
// one that is a class. The braces in it test the exact type of each call, so a consultar that
// returned a copy, T instead of T&, would fail. The virtual destructor lets a kind of list be
// deleted through a pointer to Lista.
static_assert(ListaDelCatalogo<tVuelo*> && ListaDelCatalogo<tLocalizador> && std::has_virtual_destructor_v<Lista<int>>);

// Overriding every virtual operation proves it virtual; the protected ones
// are reached as a kind of list reaches them.
template <class T>
struct ListaDerivada final : Lista<T> {
    // An overriding destructor compiles only if the base's is virtual. The functions below must
    // also match the base in parameters, result and constness: longitud and vacia override only as
    // const functions.
    ~ListaDerivada() override = default;
    void vaciar() override {}
    [[nodiscard]] std::uint32_t longitud() const override { return 0; }
    [[nodiscard]] bool vacia() const override { return true; }
    T& consultar(std::uint32_t pos) override { return Lista<T>::consultar(pos); }
    void obtener(std::uint32_t, T&) override {}
    T& operator[](std::uint32_t pos) override { return Lista<T>::operator[](pos); }
    void insertar(std::uint32_t, const T&) override {}
    void eliminar(std::uint32_t) override {}

    // The calls stand inside the class because access is judged from where they are written: from
    // outside, a protected member would not be reachable. Since this is a template, a missing or
    // unreachable member makes the constant false instead of stopping the build at once.
    static constexpr bool cursorAlAlcance =
        requires(ListaDerivada l, const T& x, std::uint32_t pos) {
            { l.posicionValida(pos) } -> std::same_as<bool>;
            { l.irAlPrincipio() } -> std::same_as<void>;
            { l.avanzar() } -> std::same_as<void>;
            { l.retroceder() } -> std::same_as<void>;
            { l.posicionar(pos) } -> std::same_as<void>;
            { l.indiceActual() } -> std::same_as<std::uint32_t>;
            { l.datoActual() } -> std::same_as<T&>;
            { l.insertarEnActual(x) } -> std::same_as<void>;
            { l.borrarActual() } -> std::same_as<void>;
            // These two are types, not calls: only their being there and reachable is asked,
            // nothing about what they hold.
            typename Lista<T>::nodo;
            typename Lista<T>::punto;
        };
};
// Naming the member instantiates ListaDerivada<tLocalizador>, and only then are its overrides
// checked, since its base depends on T. Without a use like this one the struct would prove
// nothing.
static_assert(ListaDerivada<tLocalizador>::cursorAlAlcance);

// The ordered list of flights.
static_assert(std::is_same_v<ListaVuelos, ListaOrd<tVuelo*, &menorId>>);
static_assert(std::is_base_of_v<Lista<tVuelo*>, ListaVuelos>);
// The call stands inside decltype, so it is never run and no flight is needed. It fixes that
// menorId takes two flight pointers and gives exactly bool.
static_assert(std::is_same_v<decltype(menorId(std::declval<tVuelo*>(), std::declval<tVuelo*>())), bool>);
// Not a template, so its overrides are checked right here and no assertion has to use it.
struct ListaVuelosDerivada final : ListaVuelos {
    void eliminar(std::uint32_t) override {}
    // For T = tVuelo*, const T& is tVuelo* const&: the pointer is constant, not the flight.
    // Written as const tVuelo*& it would be another signature and override would be refused.
    bool buscar(tVuelo* const&, std::uint32_t&) override { return false; }
    bool insertarOrd(tVuelo* const&) override { return false; }
};

// The iterating queue of waiting locators.
static_assert(std::is_same_v<tColaLocalizadores, ColaIter<tLocalizador>>);
static_assert(std::is_base_of_v<Lista<tLocalizador>, tColaLocalizadores>);
// Outside a template, a call that does not compile is an error in itself instead of a false value;
// the build stops either way. actual has to give a changeable reference, not a copy.
static_assert(requires(tColaLocalizadores c, const tLocalizador& x, tLocalizador& y) {
    { c.encolar(x) } -> std::same_as<void>;
    { c.frente(y) } -> std::same_as<bool>;
    { c.desencolar() } -> std::same_as<void>;
    { c.iniciar() } -> std::same_as<bool>;
    { c.actual() } -> std::same_as<tLocalizador&>;
    { c.siguiente() } -> std::same_as<bool>;
});

// The matrix, stored on the standard file streams.
static_assert(std::is_same_v<matrizBool, Matriz<bool>> &&
              std::is_constructible_v<matrizBool, std::uint32_t, std::uint32_t, const bool&>);
// The parameters are never created; they only lend their types to the calls. A guardar that takes
// the general std::ostream& passes too, since a std::ofstream converts to it.
static_assert(requires(matrizBool m, std::uint32_t i, bool& v, const bool& c, std::ofstream& o, std::ifstream& in) {
    { m.redimensionar(i, i) } -> std::same_as<void>;
    { m.inicializar(i, i, c) } -> std::same_as<void>;
    { m.getFilas() } -> std::same_as<std::uint32_t>;
    { m.getColumnas() } -> std::same_as<std::uint32_t>;
    { m.casillaValida(i, i) } -> std::same_as<bool>;
    { m.consultarCasilla(i, i, v) } -> std::same_as<bool>;
    { m.modificarCasilla(i, i, c) } -> std::same_as<bool>;
    { m.guardar(o) } -> std::same_as<bool>;
    { m.cargar(in) } -> std::same_as<bool>;
});

// Time values and booking locators.
static_assert(std::is_constructible_v<tHora, int, int>);
// h is not const, so these lines do not ask whether the getters can be called on a constant time.
static_assert(requires(tHora h, std::ofstream& o, std::ifstream& in) {
    { h.getHoras() } -> std::same_as<int>;
    { h.getMinutos() } -> std::same_as<int>;
    { h.guardar(o) } -> std::same_as<bool>;
    { h.cargar(in) } -> std::same_as<bool>;
});
// Size and numbers are both fixed: a new state put between reservado and esperando would move
// esperando to 3 and fail here. The comparisons with plain numbers also need tEstado to stay an
// unscoped enum.
static_assert(sizeof(tEstado) == 1 && libre == 0 && reservado == 1 && esperando == 2 && facturado == 3);
// Flight and number are both int, so swapping them in the constructor would still pass here. The
// order shows only in the descriptions and getters: tLocalizador(120, 3, reservado) is number 3 on
// flight 120.
static_assert(std::is_default_constructible_v<tLocalizador> && std::is_constructible_v<tLocalizador, int> &&
              std::is_constructible_v<tLocalizador, int, int> &&
              std::is_constructible_v<tLocalizador, int, int, tEstado>);
static_assert(requires(tLocalizador l, std::ofstream& o, std::ifstream& in) {
    { l.getVuelo() } -> std::same_as<int>;
    { l.getNumero() } -> std::same_as<int>;
    { l.estaLibre() } -> std::same_as<bool>;
    { l.estaFacturado() } -> std::same_as<bool>;
    { l.marcarReservado() } -> std::same_as<void>;
    { l.marcarLibre() } -> std::same_as<void>;
    { l.marcarFacturado() } -> std::same_as<void>;
    { l.descripcion() } -> std::same_as<AnsiString>;
    { l.guardar(o) } -> std::same_as<bool>;
    { l.cargar(in) } -> std::same_as<bool>;
});

// The seat map.
static_assert(std::is_constructible_v<tAvion, int, int>);
// getAsientos must give a pointer to a changeable matrix; a const matrizBool* would be another
// type and fail.
static_assert(requires(tAvion a, int n, std::ofstream& o, std::ifstream& in) {
    { a.getCapacidad() } -> std::same_as<int>;
    { a.getReservadas() } -> std::same_as<int>;
    { a.getFacturadas() } -> std::same_as<int>;
    { a.getAsientos() } -> std::same_as<matrizBool*>;
    { a.reservarPlaza() } -> std::same_as<bool>;
    { a.liberarPlaza() } -> std::same_as<bool>;
    { a.ocuparAsiento(n, n) } -> std::same_as<bool>;
    { a.guardar(o) } -> std::same_as<bool>;
    { a.cargar(in) } -> std::same_as<bool>;
});

// The flight: abstract, its two kinds built from the same seven values.
static_assert(std::is_abstract_v<tVuelo> && std::has_virtual_destructor_v<tVuelo>);
// Only types are compared, so the two times, or the two closing numbers, could trade places
// unnoticed. Excluding abstract classes makes sure that a kind leaves none of the flight's pure
// operations undefined.
template <class V>
concept VueloDeValores = std::is_constructible_v<V, const std::string&, const std::string&, const tHora&,
                                                 const tHora&, const std::string&, int, int> &&
    std::is_default_constructible_v<V> && std::is_base_of_v<tVuelo, V> && !std::is_abstract_v<V>;
static_assert(VueloDeValores<tVueloNormal> && VueloDeValores<tVueloBajoCoste>);
// v is a reference because an abstract class cannot be a parameter by value. fijo is const, so
// eliminarReserva has to accept a locator it may not change, while reservar, buscarReserva and
// facturar get one they can fill in. pos must be exactly unsigned, as a changeable reference does
// not bind to a converted value.
static_assert(requires(tVuelo& v, const tVuelo& otro, tLocalizador& loc, const tLocalizador& fijo, int n, unsigned& pos,
                       const std::string& s, std::ofstream& o, std::ifstream& in) {
    { v.reservar(loc) } -> std::same_as<bool>;
    { v.eliminarReserva(fijo) } -> std::same_as<bool>;
    { v.guardar(o) } -> std::same_as<bool>;
    { v.cargar(in) } -> std::same_as<bool>;
    { v.posicionReserva(n, pos) } -> std::same_as<bool>;
    { v.buscarReserva(n, loc) } -> std::same_as<bool>;
    { v.facturar(loc, n, n) } -> std::same_as<bool>;
    { v.facturacionCompleta() } -> std::same_as<bool>;
    { v.getOrigen() } -> std::same_as<std::string>;
    { v.getDestino() } -> std::same_as<std::string>;
    { v.getSalida() } -> std::same_as<tHora>;
    { v.getDuracion() } -> std::same_as<tHora>;
    { v.getCompania() } -> std::same_as<std::string>;
    { v.getId() } -> std::same_as<int>;
    { v.getPrecio() } -> std::same_as<int>;
    { v.getAvion() } -> std::same_as<tAvion*>;
    { v < otro } -> std::same_as<bool>;
    { v.mismoTrayecto(s, s) } -> std::same_as<bool>;
});
// reservar and eliminarReserva answer by themselves, while the other three call the flight's own
// versions, which therefore have to stay reachable from a derived kind. The stream parameters must
// be the general std::ostream and std::istream: a call may convert a file stream, but an override
// has to repeat the type exactly.
struct VueloDerivado final : tVuelo {
    ~VueloDerivado() override = default;
    bool reservar(tLocalizador&) override { return false; }
    bool eliminarReserva(const tLocalizador&) override { return false; }
    bool guardar(std::ostream& f) override { return tVuelo::guardar(f); }
    bool cargar(std::istream& f) override { return tVuelo::cargar(f); }
    bool posicionReserva(int numero, unsigned& pos) override { return tVuelo::posicionReserva(numero, pos); }
};
// The kinds override what their rules change.
struct NormalDerivado final : tVueloNormal {
    bool reservar(tLocalizador& loc) override { return tVueloNormal::reservar(loc); }
    bool eliminarReserva(const tLocalizador& loc) override { return tVueloNormal::eliminarReserva(loc); }
    bool guardar(std::ostream& f) override { return tVueloNormal::guardar(f); }
};
struct BajoCosteDerivado final : tVueloBajoCoste {
    bool reservar(tLocalizador& loc) override { return tVueloBajoCoste::reservar(loc); }
    bool eliminarReserva(const tLocalizador& loc) override { return tVueloBajoCoste::eliminarReserva(loc); }
    bool guardar(std::ostream& f) override { return tVueloBajoCoste::guardar(f); }
    bool cargar(std::istream& f) override { return tVueloBajoCoste::cargar(f); }
};

// The catalogue: saving and loading by file name are its virtual operations.
static_assert(MAX_VUELOS == 100 && std::is_default_constructible_v<tCompany>);
// The two calls with a literal are there besides those with s because a plain character array must
// convert to the file name without becoming ambiguous, for instance after a new overload.
static_assert(requires(tCompany c, const std::string& s, const tHora& h, bool b, int n, int& pos, unsigned u,
                       tLocalizador& loc) {
    { c.numVuelos() } -> std::same_as<int>;
    { c.vueloEn(u) } -> std::same_as<tVuelo*>;
    { c.insertarVuelo(b, s, s, h, h, s, n, n) } -> std::same_as<bool>;
    { c.buscarVuelo(n, pos) } -> std::same_as<bool>;
    { c.eliminarVuelo(n) } -> std::same_as<bool>;
    { c.reservar(n, loc) } -> std::same_as<bool>;
    { c.eliminarReserva(loc) } -> std::same_as<bool>;
    { c.buscarReserva(loc) } -> std::same_as<bool>;
    { c.facturar(loc, n, n) } -> std::same_as<bool>;
    { c.guardar(s) } -> std::same_as<bool>;
    { c.cargar(s) } -> std::same_as<bool>;
    { c.guardar("vuelos.bin") } -> std::same_as<bool>;
    { c.cargar("vuelos.bin") } -> std::same_as<bool>;
});
// Both forward to the catalogue's own versions, so a kind can add to saving and loading without
// rewriting them.
struct CatalogoDerivado final : tCompany {
    bool guardar(const std::string& fichero) override { return tCompany::guardar(fichero); }
    bool cargar(const std::string& fichero) override { return tCompany::cargar(fichero); }
};

// clang-format on

// A caller's session, each step as such a caller writes it.
TEST(Interface, ACallersSessionThroughTheStandardFileStreamsGetsThePromisedResults)
{
    const testsupport::TempFolder carpeta;
    // Without a folder the path would be empty, and mapa.bin would land in the current directory,
    // so the test stops here.
    ASSERT_FALSE(carpeta.path().empty());
    const std::filesystem::path mapa = carpeta.path() / "mapa.bin";

    matrizBool asientos(2, 3, false);
    ASSERT_TRUE(asientos.modificarCasilla(1, 2, true));
    {
        // The inner scope closes the file before it is read back; until then some bytes could
        // still sit in the stream's buffer.
        std::ofstream f(mapa, std::ios::binary);
        ASSERT_TRUE(asientos.guardar(f));
    }
    // Two four-byte counts, low byte first, give 2 and 3; then come six cells row by row. Cell (1,
    // 2) is index 1 * 3 + 2 = 5, the last, so byte 8 + 5 = 13 is the 1. The length 14 is passed
    // because the text contains zero bytes, where a plain literal would be cut off.
    EXPECT_EQ(testsupport::readFile(mapa.string()), std::string("\2\0\0\0\3\0\0\0\0\0\0\0\0\1", 14))
        << "rows, columns, a byte per cell";
    // Another size and the opposite value on purpose: a load that kept either would show below.
    matrizBool leida(1, 1, true);
    {
        std::ifstream f(mapa, std::ios::binary);
        ASSERT_TRUE(leida.cargar(f));
    }
    bool ocupado = false;
    EXPECT_EQ(leida.getFilas(), 2u);
    EXPECT_EQ(leida.getColumnas(), 3u);
    // ocupado starts false and counts only if the query itself succeeded, so the true must come
    // from the loaded cell.
    EXPECT_TRUE(leida.consultarCasilla(1, 2, ocupado) && ocupado);

    const std::string fichero = (carpeta.path() / "vuelos.bin").string();
    tCompany c;
    // Flight 7 goes in before flight 3, so finding 3 at position 0 after the load shows order by
    // identifier, not by insertion.
    ASSERT_TRUE(c.insertarVuelo(false, "Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", 7, 80));
    ASSERT_TRUE(c.insertarVuelo(true, "Madrid", "Paris", tHora(10, 0), tHora(1, 45), "Zorvik", 3, 40));
    tLocalizador loc;
    ASSERT_TRUE(c.reservar(3, loc));
    EXPECT_TRUE(c.guardar(fichero));

    tCompany otra;
    ASSERT_TRUE(otra.cargar(fichero));
    ASSERT_EQ(otra.numVuelos(), 2);
    EXPECT_EQ(otra.vueloEn(0)->getId(), 3);
    EXPECT_EQ(otra.vueloEn(1)->getId(), 7);
    // Only flight and number are given to search by. The state starts as libre, so the word
    // reservado below must have been filled in from the stored booking.
    tLocalizador hallada(3, 0, libre);
    EXPECT_TRUE(otra.buscarReserva(hallada));
    EXPECT_EQ(hallada.descripcion().str(), "Localizador numero 0 para el vuelo 3 con estado reservado.");
    // otra already holds two flights, so a load that emptied the catalogue before opening the file
    // would be caught by the count.
    EXPECT_FALSE(otra.cargar((carpeta.path() / "no-existe.bin").string()));
    EXPECT_EQ(otra.numVuelos(), 2) << "a file that does not open changes nothing";
}

// A catalogue of another kind is used, and destroyed, through the catalogue.
TEST(Interface, ACatalogueOfAnotherKindSavesThroughTheCataloguesOwnCall)
{
    struct Contado final : tCompany {
        // The counts live outside the object, because destruidos is read after the object is gone.
        int *guardados, *destruidos;
        Contado(int* g, int* d) : guardados(g), destruidos(d) {}
        ~Contado() override { ++*destruidos; }
        // Always true after the first count, and no file is written, so the name passed below does
        // not matter.
        bool guardar(const std::string&) override { return ++*guardados > 0; }
    };
    int guardados = 0;
    int destruidos = 0;
    tCompany* c = new Contado(&guardados, &destruidos);
    // These checks are EXPECT, not ASSERT: a failure carries on to the delete, which the raw
    // pointer needs.
    EXPECT_TRUE(c->guardar("vuelos.bin"));
    EXPECT_EQ(guardados, 1) << "the save was not the catalogue's virtual one";
    delete c;
    EXPECT_EQ(destruidos, 1) << "deleting through the catalogue skipped the kind's destructor";
}

} // namespace
