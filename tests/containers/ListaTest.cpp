// The list (containers/Utlista.h): positional access and its misses, where
// each operation leaves the cursor, and what the list owns and destroys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/Containers.h"

namespace {

using namespace testsupport;

// Three distinct non-zero values, so that none can be mistaken for the end marker's 0; the cursor
// positions are 0 to 3.
const std::vector<int> kTres = {10, 20, 30};

TEST(Lista, NewListHoldsOnlyTheEndMarker)
{
    ListWithCursor<int*> punteros;
    EXPECT_EQ(punteros.longitud(), 0u);
    EXPECT_TRUE(punteros.vacia());
    EXPECT_EQ(punteros.consultar(0), nullptr);
    expectError<ErrRango>([&] { punteros.consultar(1); }, "La casilla no existe.");
    EXPECT_EQ(punteros.indiceActual(), 0u);

    Lista<std::string> textos;
    EXPECT_EQ(textos[0], "");
}

TEST(Lista, ElementsAreCopiesOwnedByTheList)
{
    Lista<std::string> textos;
    std::string largo(100, 'a'); // past any small-string buffer, so a leaked copy shows
    textos.insertar(0, largo);
    textos.insertarFinal(largo);
    // Changing the source after both insertions shows that the list does not refer to it.
    largo = "b";
    EXPECT_EQ(textos[0], std::string(100, 'a'));
    EXPECT_EQ(textos[1], std::string(100, 'a'));
    textos.eliminarPrimero();
    std::string leido;
    textos.obtener(0, leido);
    EXPECT_EQ(leido, std::string(100, 'a'));
}

TEST(Lista, ReadsPastTheEndThrowAndLeaveTheCursor)
{
    struct Caso {
        const char* nombre;
        std::function<void(ListWithCursor<int>&)> leer;
        const char* mensaje;
    };
    int destino = -1;
    const std::vector<Caso> casos = {
        {"consultar", [](ListWithCursor<int>& l) { l.consultar(4); }, "La casilla no existe."},
        {"operator[]", [](ListWithCursor<int>& l) { l[4]; }, "La casilla no existe."},
        {"obtener", [&](ListWithCursor<int>& l) { l.obtener(4, destino); }, "La casilla no existe."},
        {"posicionar", [](ListWithCursor<int>& l) { l.posicionar(4); }, "Error: Fuera de Rango."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ListWithCursor<int> l;
        fill(l, kTres);
        l.posicionar(1);
        expectError<ErrRango>([&] { caso.leer(l); }, caso.mensaje);
        EXPECT_EQ(l.indiceActual(), 1u);
        EXPECT_EQ(l.datoActual(), 20);
        EXPECT_EQ(destino, -1);
    }
}

TEST(Lista, InsertarPutsTheCursorOnTheNewElement)
{
    struct Caso {
        std::uint32_t pos;
        std::vector<int> esperado;
    };
    const std::vector<Caso> casos = {
        {0, {99, 10, 20, 30}}, {1, {10, 99, 20, 30}}, {3, {10, 20, 30, 99}}, // the end position appends
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pos);
        ListWithCursor<int> l;
        fill(l, kTres);
        l.posicionar(2);
        l.insertar(caso.pos, 99);
        EXPECT_EQ(l.indiceActual(), caso.pos);
        EXPECT_EQ(l.datoActual(), 99);
        expectLinkedInOrder(l, caso.esperado);
    }
}

TEST(Lista, InsertarAndEliminarIgnorePositionsPastTheEnd)
{
    ListWithCursor<int> l;
    fill(l, kTres);
    l.posicionar(1);
    l.insertar(4, 99);
    l.eliminar(3);
    l.eliminar(4);
    l.eliminar(UINT32_MAX);
    EXPECT_EQ(l.indiceActual(), 1u);
    expectLinkedInOrder(l, kTres);
}

TEST(Lista, EliminarLeavesTheCursorOnTheFollower)
{
    for (std::uint32_t pos = 0; pos < 4; ++pos) {
        SCOPED_TRACE(pos);
        ListWithCursor<int> l;
        fill(l, {10, 20, 30, 40});
        l.eliminar(pos);
        EXPECT_EQ(l.indiceActual(), pos);
        // The follower, or the end marker's 0 once the last one went.
        EXPECT_EQ(l.datoActual(), pos < 3 ? 10 * static_cast<int>(pos) + 20 : 0);
        std::vector<int> esperado = {10, 20, 30, 40};
        esperado.erase(esperado.begin() + pos);
        expectLinkedInOrder(l, esperado);
    }

    ListWithCursor<int> uno;
    uno.insertarFinal(7);
    uno.eliminar(0);
    EXPECT_TRUE(uno.vacia());
    EXPECT_EQ(uno.indiceActual(), 0u);
    EXPECT_EQ(uno.datoActual(), 0);
}

TEST(Lista, AvanzarAndRetrocederWrapThroughTheEndPosition)
{
    ListWithCursor<int> l;
    fill(l, kTres);
    l.irAlPrincipio();
    l.retroceder(); // position 0 wraps to the end position
    EXPECT_EQ(l.indiceActual(), 3u);
    EXPECT_EQ(l.datoActual(), 0);
    l.retroceder();
    EXPECT_EQ(l.datoActual(), 30);
    l.avanzar();
    l.avanzar(); // the end position wraps to position 0
    EXPECT_EQ(l.indiceActual(), 0u);
    EXPECT_EQ(l.datoActual(), 10);

    ListWithCursor<int> vacia;
    vacia.avanzar();
    EXPECT_EQ(vacia.indiceActual(), 0u);
    vacia.retroceder();
    EXPECT_EQ(vacia.indiceActual(), 0u);
}

TEST(Lista, PosicionarReachesEveryPositionFromEveryPosition)
{
    ListWithCursor<int> l;
    fill(l, kTres);
    for (std::uint32_t desde = 0; desde <= 3; ++desde) {
        for (std::uint32_t hasta = 0; hasta <= 3; ++hasta) {
            SCOPED_TRACE(testing::Message() << desde << " -> " << hasta);
            l.posicionar(desde);
            l.posicionar(hasta);
            EXPECT_EQ(l.indiceActual(), hasta);
            EXPECT_EQ(l.datoActual(), hasta < 3 ? kTres[hasta] : 0);
        }
    }
}

TEST(Lista, VaciarLeavesAnEmptyReusableList)
{
    ListWithCursor<int> l;
    l.vaciar();
    EXPECT_TRUE(l.vacia());
    fill(l, kTres);
    l.posicionar(2);
    l.vaciar();
    EXPECT_EQ(l.longitud(), 0u);
    EXPECT_EQ(l.indiceActual(), 0u);
    EXPECT_EQ(l.consultar(0), 0);
    fill(l, {1, 2});
    expectLinkedInOrder(l, {1, 2});
}

TEST(Lista, InsertarFinalKeepsTheCursorIndex)
{
    for (std::uint32_t k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ListWithCursor<int> l;
        fill(l, kTres);
        l.posicionar(k);
        l.insertarFinal(40);
        EXPECT_EQ(l.indiceActual(), k);
        // Same element as before; from the end position, the new last one.
        EXPECT_EQ(l.datoActual(), k < 3 ? kTres[k] : 40);
        expectLinkedInOrder(l, {10, 20, 30, 40});
    }

    ListWithCursor<int> vacia;
    vacia.insertarFinal(5);
    EXPECT_EQ(vacia.indiceActual(), 0u);
    EXPECT_EQ(vacia.datoActual(), 5);
}

TEST(Lista, EliminarPrimeroKeepsTheCursorIndexWhereItStillExists)
{
    const std::vector<int> seis = {1, 2, 3, 4, 5, 6};
    for (std::uint32_t k = 0; k <= 6; ++k) {
        SCOPED_TRACE(k);
        ListWithCursor<int> l;
        fill(l, seis);
        l.posicionar(k);
        l.eliminarPrimero();
        // Everything moved down by one: the same index names the element
        // that followed; from the end position, the new end position.
        EXPECT_EQ(l.indiceActual(), std::min<std::uint32_t>(k, 5));
        EXPECT_EQ(l.datoActual(), k + 1 < 6 ? seis[k + 1] : 0);
        expectLinkedInOrder(l, {2, 3, 4, 5, 6});
    }

    ListWithCursor<int> uno;
    uno.insertarFinal(1);
    uno.eliminarPrimero();
    EXPECT_TRUE(uno.vacia());
    EXPECT_EQ(uno.indiceActual(), 0u);
}

TEST(Lista, PrimeroReadsTheFrontWithoutMovingTheCursor)
{
    ListWithCursor<int> l;
    expectError<ErrVacia>([&] { l.primero(); }, "Error: La lista esta vacia.");
    expectError<ErrVacia>([&] { l.eliminarPrimero(); }, "Error: La lista esta vacia.");
    EXPECT_TRUE(l.vacia());

    fill(l, kTres);
    l.posicionar(2);
    EXPECT_EQ(l.primero(), 10);
    EXPECT_EQ(l.indiceActual(), 2u);
}

// Counts the values alive, to see that each element is destroyed exactly once,
// when it leaves the list, and that rooms freed that way are safely reused.
struct Contado {
    static inline int vivos = 0;
    int v = 0;
    Contado() { ++vivos; }
    Contado(int x) : v(x) { ++vivos; } // NOLINT: converting, so lists of Contado read like lists of int
    Contado(const Contado& otro) : v(otro.v) { ++vivos; }
    // Assignment replaces a value without creating one, so the count must not change here.
    Contado& operator=(const Contado&) = default;
    ~Contado() { --vivos; }
    operator int() const { return v; }
};

TEST(Lista, ElementsAreDestroyedWhenTheyLeaveTheList)
{
    {
        ListWithCursor<Contado> l;
        // Each list also holds the end marker's value.
        const auto esperaVivos = [&] { EXPECT_EQ(Contado::vivos, static_cast<int>(l.longitud()) + 1); };
        std::vector<int> esperado(100);
        for (int i = 0; i < 100; ++i)
            esperado[static_cast<std::size_t>(i)] = i;
        fill(l, esperado); // more than one chunk of nodes
        esperaVivos();
        l.eliminar(50);
        l.eliminarPrimero();
        esperaVivos();
        l.insertar(0, -1); // into rooms just freed
        l.insertar(50, -2);
        esperaVivos();
        esperado.erase(esperado.begin() + 50);
        esperado.erase(esperado.begin());
        esperado.insert(esperado.begin(), -1);
        esperado.insert(esperado.begin() + 50, -2);
        expectLinkedInOrder(l, esperado);
        l.vaciar();
        esperaVivos();
        fill(l, kTres);
        expectLinkedInOrder(l, kTres);
        while (!l.vacia())
            l.eliminarPrimero();
        esperaVivos();
        fill(l, kTres);
    } // destroyed while holding three
    EXPECT_EQ(Contado::vivos, 0);
}

// Counts its own destructions, to see whether a list deleted what it points at.
struct Vigilado {
    // Copies share the counter through this pointer, so it must outlive each of them.
    int* muertes;
    ~Vigilado() { ++*muertes; }
};

TEST(Lista, NeverDeletesWhatPointerElementsPointTo)
{
    int muertes = 0;
    // The vector owns the objects and outlives the list, so a count above 0 at the check could
    // only come from a deletion through the list. The counter is declared first because these
    // destructors write to it.
    std::vector<Vigilado> vivos(5, Vigilado{&muertes});
    muertes = 0; // the vector's temporaries do not count
    {
        // Pointers leave the list in four ways here: by position, from the front, by vaciar, and
        // with the list's own destruction.
        Lista<Vigilado*> l;
        for (auto& v : vivos)
            l.insertarFinal(&v);
        l.eliminar(1);
        l.eliminarPrimero();
        l.vaciar();
        for (auto& v : vivos)
            l.insertarFinal(&v);
    } // destroyed while still holding pointers
    EXPECT_EQ(muertes, 0);
}

} // namespace
