// The ordered list (containers/Utlistaord.h): kept in order, one element
// per key, found by key from wherever the cursor stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "testsupport/Containers.h"

namespace {

using namespace testsupport;

TEST(ListaOrd, InsertarOrdSortsAndEveryKeyIsFoundAfterEachInsertion)
{
    // Each search below leaves the cursor where it ended, so every insertion after the first
    // starts from the largest element. The orders make new elements land at the front, in the
    // middle and at the end.
    const std::vector<std::vector<int>> ordenes = {{1, 3, 2}, {5, 4, 3}, {1, 5, 3, 4, 2}};
    for (const auto& orden : ordenes) {
        SCOPED_TRACE(testing::PrintToString(orden));
        OrderedListWithCursor l;
        std::vector<int> dentro;
        for (int x : orden) {
            EXPECT_TRUE(l.insertarOrd(x));
            // The vector is the model: lower_bound gives the sorted place, so 2 going into {1, 3}
            // lands at index 1.
            dentro.insert(std::lower_bound(dentro.begin(), dentro.end(), x), x);
            for (std::uint32_t i = 0; i < dentro.size(); ++i) {
                // No list here reaches index 99, so a search that leaves pos unwritten fails the
                // comparison.
                std::uint32_t pos = 99;
                EXPECT_TRUE(l.buscar(dentro[i], pos));
                EXPECT_EQ(pos, i);
            }
        }
        expectLinkedInOrder(l, dentro);
    }
}

TEST(ListaOrd, InsertarOrdRefusesAnEquivalentElement)
{
    OrderedListWithCursor l;
    fill(l, {1, 2, 3, 4, 5});
    EXPECT_FALSE(l.insertarOrd(3));
    EXPECT_EQ(l.longitud(), 5u);
}

TEST(ListaOrd, BuscarFromAnyCursorPositionEndsWhereTheKeyBelongs)
{
    const std::vector<int> valores = {10, 20, 30, 40};
    OrderedListWithCursor l;
    fill(l, valores);
    // Start 4 is the end position, past the last element. The keys cover each stored value, each
    // gap and both outer sides.
    for (std::uint32_t inicio = 0; inicio <= 4; ++inicio) {
        for (int clave = 5; clave <= 45; clave += 5) {
            SCOPED_TRACE(testing::Message() << "cursor " << inicio << ", key " << clave);
            const auto sitio = std::lower_bound(valores.begin(), valores.end(), clave);
            // Key 45 belongs at the end, so the end check must come before the dereference.
            const bool esta = sitio != valores.end() && *sitio == clave;
            l.posicionar(inicio);
            std::uint32_t pos = 99;
            EXPECT_EQ(l.buscar(clave, pos), esta);
            EXPECT_EQ(pos, static_cast<std::uint32_t>(sitio - valores.begin()));
            // A miss moves the cursor too: key 25 gives false, with pos and cursor both at 2.
            EXPECT_EQ(l.indiceActual(), pos);
        }
    }
}

TEST(ListaOrd, BuscarOnAnEmptyListWritesNothing)
{
    OrderedListWithCursor l;
    std::uint32_t pos = 77;
    EXPECT_FALSE(l.buscar(1, pos));
    EXPECT_EQ(pos, 77u);
    EXPECT_EQ(l.indiceActual(), 0u);
}

TEST(ListaOrd, EliminarWithoutAnElementThrowsAndChangesNothing)
{
    OrderedListWithCursor l;
    fill(l, {1, 2, 3});
    // 3 is the end position, the first without an element. The plain list ignores such positions;
    // this one throws.
    for (std::uint32_t pos : {3u, 4u, UINT32_MAX}) {
        SCOPED_TRACE(pos);
        l.posicionar(1);
        expectError<ErrRango>([&] { l.eliminar(pos); }, "Error: Fuera de Rango.");
        EXPECT_EQ(l.indiceActual(), 1u);
        expectLinkedInOrder(l, {1, 2, 3});
    }
    l.eliminar(0);
    EXPECT_EQ(l.indiceActual(), 0u);
    EXPECT_EQ(l.datoActual(), 2);
    expectLinkedInOrder(l, {2, 3});
}

struct Vuelo {
    int id;
};

// Two flights are equivalent when neither id is less, whatever their addresses.
bool menorId(Vuelo* a, Vuelo* b)
{
    return a->id < b->id;
}

TEST(ListaOrd, PointerElementsAreOrderedAndFoundByKey)
{
    Vuelo a{30}, b{10}, c{20}, otroB{10};
    ListaOrd<Vuelo*, &menorId> l;
    EXPECT_TRUE(l.insertarOrd(&a));
    EXPECT_TRUE(l.insertarOrd(&b));
    EXPECT_TRUE(l.insertarOrd(&c));
    EXPECT_FALSE(l.insertarOrd(&otroB)); // same key, different object

    Vuelo clave{20}; // a temporary key, as the catalogue searches
    std::uint32_t pos = 0;
    ASSERT_TRUE(l.buscar(&clave, pos));
    EXPECT_EQ(l[pos], &c);
    // Still b: the refused otroB did not replace it.
    EXPECT_EQ(l[0], &b);
    EXPECT_EQ(l[2], &a);
}

} // namespace
