// Every kind of list out of memory (containers/Utlista.h's insertion, which
// they all go through, and the node store of containers/Utalmacen.h): an
// insertion that cannot have its node, or whose element cannot be copied
// into it, inserts nothing and raises nothing, and the list goes on whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "testsupport/Containers.h"
#include "testsupport/Memory.h"

namespace {

using namespace testsupport;

// An element whose copy into a new node runs out of memory on demand.
struct Fragil {
    int v = 0;
    static inline bool fallar = false;

    Fragil() = default;
    Fragil(int x) : v(x) {} // NOLINT: converting on purpose, so lists of Fragil read like lists of int
    Fragil(const Fragil&) = default;
    Fragil& operator=(const Fragil& otro)
    {
        if (fallar)
            throw std::bad_alloc();
        v = otro.v;
        return *this;
    }
    operator int() const { return v; }
};

bool menorFragil(Fragil a, Fragil b)
{
    return a.v < b.v;
}

// The cursor ends where the operation walked it before the allocation, which
// for appending is where it stood.
template <class L>
void probarInsercionFallida(L& l, std::uint32_t cursor, std::uint32_t cursorDespues,
                            const std::function<void()>& insertar)
{
    fill(l, {10, 20, 30});
    l.posicionar(cursor);
    Fragil::fallar = true;
    EXPECT_NO_THROW(insertar());
    Fragil::fallar = false;
    EXPECT_EQ(l.indiceActual(), cursorDespues);
    expectLinkedInOrder(l, {10, 20, 30});
}

TEST(FalloMemoria, InsertionThatRunsOutOfMemoryInsertsNothingAndRaisesNothing)
{
    for (std::uint32_t cursor : {1u, 3u}) {
        SCOPED_TRACE(cursor);
        {
            SCOPED_TRACE("insertar");
            WithCursor<Lista<Fragil>> l;
            probarInsercionFallida(l, cursor, 1, [&] { l.insertar(1, 99); });
        }
        {
            SCOPED_TRACE("insertarFinal");
            WithCursor<Lista<Fragil>> l;
            probarInsercionFallida(l, cursor, cursor, [&] { l.insertarFinal(99); });
        }
        {
            SCOPED_TRACE("encolar");
            WithCursor<ColaIter<Fragil>> l;
            probarInsercionFallida(l, cursor, cursor, [&] { l.encolar(99); });
        }
        {
            SCOPED_TRACE("insertarOrd");
            WithCursor<ListaOrd<Fragil, &menorFragil>> l;
            bool dicho = false;
            // The ordered insertion still reports true: the miss is absorbed.
            probarInsercionFallida(l, cursor, 3, [&] { dicho = l.insertarOrd(99); });
            EXPECT_TRUE(dicho);
        }
    }
}

// A list draws its nodes from chunks; once its chunk is used up and no new one
// can be had, each further insertion is absorbed like the failed copy above.
TEST(FalloMemoria, InsertionsWhenNoChunkCanBeHadInsertNothingAndRaiseNothing)
{
    ListWithCursor<int> l;
    fill(l, {10, 20, 30});
    testsupport::memory::failing = true;
    for (int i = 0; i < 100; ++i)
        l.insertarFinal(99);
    testsupport::memory::failing = false;
    const std::uint32_t n = l.longitud();
    EXPECT_LT(n, 103u);
    std::vector<int> esperado = {10, 20, 30};
    esperado.resize(n, 99);
    expectLinkedInOrder(l, esperado);
    l.insertarFinal(40); // memory is back
    esperado.push_back(40);
    expectLinkedInOrder(l, esperado);
}

} // namespace
