#pragma once

// The containers as their suite sees them: with the cursor machinery made
// public, filled from a list of values, and checked by walking the whole
// circle both ways. Header-only and knows nothing above the containers, so
// the containers' suite, which links nothing else of ours, includes it;
// uses GoogleTest's checks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "containers/Ucolaiter.h"
#include "containers/Utlista.h"
#include "containers/Utlistaord.h"

namespace testsupport {

// A container with its cursor machinery made public, so a test can see
// where the cursor stands and put it anywhere.
template <class Base>
class WithCursor : public Base {
public:
    using Base::avanzar;
    using Base::datoActual;
    using Base::indiceActual;
    using Base::irAlPrincipio;
    using Base::posicionar;
    using Base::retroceder;
};

template <class T>
using ListWithCursor = WithCursor<Lista<T>>;

inline bool lessInt(int a, int b)
{
    return a < b;
}
using OrderedListWithCursor = WithCursor<ListaOrd<int, &lessInt>>;
using QueueWithCursor = WithCursor<ColaIter<int>>;

// Appends the values in order.
template <class L>
void fill(L& list, const std::vector<int>& values)
{
    for (int x : values)
        list.insertarFinal(x);
}

// Walks the whole circle with the cursor, forwards and then backwards, and
// checks that both directions see the elements expected and end where they
// began.
template <class L>
void expectLinkedInOrder(L& list, const std::vector<int>& expected)
{
    std::vector<int> forwards;
    list.irAlPrincipio();
    while (list.indiceActual() < list.longitud()) {
        forwards.push_back(list.datoActual());
        list.avanzar();
    }
    std::vector<int> backwards;
    while (list.indiceActual() > 0) {
        list.retroceder();
        backwards.insert(backwards.begin(), list.datoActual());
    }
    EXPECT_EQ(forwards, expected);
    EXPECT_EQ(backwards, expected);
}

// Runs f, which must throw E carrying message.
template <class E, class F>
void expectError(F f, const std::string& message)
{
    try {
        f();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const E& e) {
        EXPECT_EQ(e.getMensaje(), message);
    }
}

} // namespace testsupport
