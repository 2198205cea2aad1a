#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "containers/Ucolaiter.h"
#include "containers/Utlista.h"
#include "containers/Utlistaord.h"

// The containers with their cursor machinery made public, so tests can see
// where the cursor stands and put it anywhere.
template <class Base>
class CursorVisible : public Base {
public:
    using Base::avanzar;
    using Base::datoActual;
    using Base::indiceActual;
    using Base::irAlPrincipio;
    using Base::posicionar;
    using Base::retroceder;
};

template <class T>
using ListaVisible = CursorVisible<Lista<T>>;

inline bool menorInt(int a, int b)
{
    return a < b;
}
using ListaOrdVisible = CursorVisible<ListaOrd<int, &menorInt>>;
using ColaVisible = CursorVisible<ColaIter<int>>;

// Reads every element through the public positional access; this walks the
// cursor, so callers check the cursor before calling it.
template <class L>
std::vector<int> entriesOf(L& lista)
{
    std::vector<int> v;
    for (std::uint32_t i = 0; i < lista.longitud(); ++i)
        v.push_back(lista[i]);
    return v;
}

template <class L>
void llenar(L& lista, const std::vector<int>& valores)
{
    for (int x : valores)
        lista.insertarFinal(x);
}

// Walks the whole circle with the cursor, forwards and then backwards, and
// checks that both directions see the same elements and end where they began.
template <class L>
void esperaCadenaCoherente(L& lista, const std::vector<int>& esperado)
{
    std::vector<int> adelante;
    lista.irAlPrincipio();
    while (lista.indiceActual() < lista.longitud()) {
        adelante.push_back(lista.datoActual());
        lista.avanzar();
    }
    std::vector<int> atras;
    while (lista.indiceActual() > 0) {
        lista.retroceder();
        atras.insert(atras.begin(), lista.datoActual());
    }
    EXPECT_EQ(adelante, esperado);
    EXPECT_EQ(atras, esperado);
}

// Runs f, which must throw E carrying mensaje.
template <class E, class F>
void esperaError(F f, const std::string& mensaje)
{
    try {
        f();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const E& e) {
        EXPECT_EQ(e.getMensaje(), mensaje);
    }
}
