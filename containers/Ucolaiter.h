#pragma once

#include <cstdint>

#include "containers/Utlista.h"

// A first-in, first-out queue over the list that can also be walked from
// front to back. The front is position 0. The walk uses the list's one
// cursor, so every positional operation of the list moves it too. Each queued
// element is a copy held in its own node; pointees are never owned.
template <class T>
class ColaIter : public Lista<T> {
public:
    ColaIter() = default;
    ~ColaIter() override = default;

    void vaciar() override { Lista<T>::vaciar(); }
    [[nodiscard]] std::uint32_t longitud() const override { return Lista<T>::longitud(); }
    [[nodiscard]] bool vacia() const override { return Lista<T>::vacia(); }

    // Appends at the back in constant time; a walk in progress continues on
    // the same element.
    void encolar(const T& x) { this->insertarFinal(x); }

    // Copies the front element into x; false, with x untouched, when the
    // queue is empty. The cursor does not move.
    bool frente(T& x)
    {
        try {
            x = this->primero();
        } catch (const Error&) {
            return false;
        }
        return true;
    }

    // Removes the front element in constant time; nothing happens on an
    // empty queue. A walk in progress moves on by one element.
    void desencolar()
    {
        try {
            this->eliminarPrimero();
        } catch (const ErrVacia&) {
            // An empty queue has nothing to serve.
        }
    }

    // Puts the walk on the front; true when there is an element to visit.
    bool iniciar()
    {
        this->irAlPrincipio();
        return !vacia();
    }

    // The element the walk stands on. Throws ErrIter "Error de iterador."
    // once the walk has run past the back.
    T& actual()
    {
        if (longitud() > this->indiceActual())
            return this->datoActual();
        throw ErrIter();
    }

    // Moves the walk on; true while it stands on an element. Past the back it
    // wraps round to the front.
    bool siguiente()
    {
        this->avanzar();
        return longitud() > this->indiceActual();
    }
};
