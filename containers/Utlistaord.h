#pragma once

#include <cstdint>

#include "containers/Utlista.h"

// The list kept in ascending order by menor, where menor(a, b) is true when a
// must come strictly before b. Elements that are neither before nor after one
// another are equivalent, and the list holds at most one of each as long as
// elements enter through insertarOrd. Like every list it never owns what a
// pointer element points to.
//
// Search and ordered insertion start from wherever the cursor stands, so
// inserting in ascending order costs a constant number of steps per element.
template <class T, bool (*menor)(T, T)>
class ListaOrd : public Lista<T> {
public:
    ListaOrd() = default;
    ~ListaOrd() override = default;

    void vaciar() override { Lista<T>::vaciar(); }
    [[nodiscard]] std::uint32_t longitud() const override { return Lista<T>::longitud(); }
    [[nodiscard]] bool vacia() const override { return Lista<T>::vacia(); }
    void obtener(std::uint32_t pos, T& x) override { Lista<T>::obtener(pos, x); }
    T& operator[](std::uint32_t pos) override { return Lista<T>::operator[](pos); }

    // Trades every element and the cursor with otra; constant time.
    void intercambiar(ListaOrd& otra) noexcept { Lista<T>::intercambiar(otra); }

    // Unlike the plain list, a position without an element is a misuse:
    // throws ErrRango "Error: Fuera de Rango." and changes nothing.
    void eliminar(std::uint32_t pos) override
    {
        if (pos >= Lista<T>::longitud())
            throw ErrRango();
        this->posicionar(pos);
        this->borrarActual();
    }

    // True when an element equivalent to x is present, with pos set to its
    // position. Otherwise false with pos set to where x belongs (the first
    // element after x, or the end position). Either way the cursor ends at
    // pos. On an empty list pos is not written and the cursor stays put.
    // Costs the distance from the cursor to the place of x.
    virtual bool buscar(const T& x, std::uint32_t& pos)
    {
        if (Lista<T>::vacia())
            return false;
        if (this->indiceActual() == Lista<T>::longitud())
            this->retroceder();
        if (menor(this->datoActual(), x)) {
            this->avanzar();
            while (this->indiceActual() != Lista<T>::longitud() && menor(this->datoActual(), x))
                this->avanzar();
        } else if (menor(x, this->datoActual())) {
            while (this->indiceActual() > 0 && menor(x, this->datoActual()))
                this->retroceder();
            if (menor(this->datoActual(), x))
                this->avanzar();
        }
        pos = this->indiceActual();
        if (pos == Lista<T>::longitud())
            return false;
        return !menor(x, this->datoActual()) && !menor(this->datoActual(), x);
    }

    // Inserts a copy of x at its place in the order; false, with nothing
    // inserted, when an equivalent element is already present. A failed
    // allocation is absorbed by the list and still reports true.
    virtual bool insertarOrd(const T& x)
    {
        std::uint32_t pos = 0;
        if (buscar(x, pos))
            return false;
        this->insertarEnActual(x);
        return true;
    }
};
