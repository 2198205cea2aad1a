#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "containers/Uerrores.h"
#include "containers/Utalmacen.h"

// A sequence of values held in a circular, doubly linked chain closed by an
// end-marker node, with one built-in cursor that remembers the last position
// visited. Positions run from 0 to the length; the length itself is the end
// position and names the end marker.
//
// The list owns its nodes and the cursor, and never owns what a pointer
// element points to: removing or destroying a pointer element leaves the
// pointee alone. Reading moves the cursor, so a list is not to be shared by
// two operations at once. Lists are never copied or assigned.
//
// Every positional operation walks the cursor from where it stands to the
// target, so a scan over ascending positions costs one step per element.
//
// Nodes come from the list's own store (AlmacenNodos): a node costs a heap
// allocation only when a chunk runs out, and the nodes of a list built in
// order lie side by side. Removing an element destroys it at once, but its
// room stays with the list for the next insertion, so a list holds as much
// memory as it ever held at once until vaciar or its destruction gives it
// all back.
template <class T>
class Lista {
public:
    Lista()
    {
        auto marca = std::make_unique<nodo>();
        marca->sig = marca.get();
        marca->ant = marca.get();
        puntoInteres = new punto{0, marca.get()};
        cabecera = marca.release();
    }

    Lista(const Lista&) = delete;
    Lista& operator=(const Lista&) = delete;

    virtual ~Lista()
    {
        Lista::vaciar();
        delete cabecera;
        delete puntoInteres;
    }

    // Destroys every element, front to back, and gives the nodes' memory
    // back; the cursor ends at index 0 on the end marker. Linear time.
    virtual void vaciar()
    {
        if (numElem == 0)
            return;
        // The chain is dropped whole, so no node is unlinked on the way.
        for (nodo* n = cabecera->sig; n != cabecera;) {
            nodo* const siguiente = n->sig;
            nodos.destruir(n);
            n = siguiente;
        }
        nodos.vaciar();
        cabecera->sig = cabecera;
        cabecera->ant = cabecera;
        numElem = 0;
        irAlPrincipio();
    }

    [[nodiscard]] virtual std::uint32_t longitud() const { return numElem; }

    // What one element costs the system in a long list (AlmacenNodos::bytesPorNodo).
    [[nodiscard]] static constexpr std::size_t bytesPorElemento() { return AlmacenNodos<nodo>::bytesPorNodo(); }

    [[nodiscard]] virtual bool vacia() const { return numElem == 0; }

    // The element at pos, or the end marker's T() at the end position.
    // Throws ErrRango "La casilla no existe." past the end, cursor untouched.
    virtual T& consultar(std::uint32_t pos)
    {
        if (!posicionValida(pos))
            throw ErrRango(MSG_CASILLA_NO_EXISTE);
        posicionar(pos);
        return datoActual();
    }

    virtual void obtener(std::uint32_t pos, T& x) { x = (*this)[pos]; }

    virtual T& operator[](std::uint32_t pos) { return consultar(pos); }

    // x becomes the element at pos and the cursor stands on it. A position
    // past the end is ignored.
    virtual void insertar(std::uint32_t pos, const T& x)
    {
        if (!posicionValida(pos))
            return;
        posicionar(pos);
        insertarEnActual(x);
    }

    // The cursor stays at pos, on the element that followed. A position
    // without an element is ignored.
    virtual void eliminar(std::uint32_t pos)
    {
        if (pos >= numElem)
            return;
        posicionar(pos);
        borrarActual();
    }

    // Appends in constant time. The cursor keeps its index: it stays on the
    // element it stood on, or moves onto the new last element if it stood at
    // the end position.
    void insertarFinal(const T& x)
    {
        const punto antes = *puntoInteres;
        puntoInteres->indice = numElem;
        puntoInteres->lugar = cabecera;
        insertarEnActual(x);
        if (antes.lugar != cabecera)
            *puntoInteres = antes;
    }

    // Constant time; the cursor does not move.
    T& primero()
    {
        if (numElem == 0)
            throw ErrVacia();
        return cabecera->sig->dato;
    }

    // Removes the first element in constant time. The cursor keeps its index
    // where that index still exists, so it now stands on the element that
    // followed the one it stood on; from the end position it goes to the new
    // end position. Throws ErrVacia on an empty list, which is left unchanged.
    void eliminarPrimero()
    {
        if (numElem == 0)
            throw ErrVacia();
        const punto antes = *puntoInteres;
        irAlPrincipio();
        borrarActual();
        if (antes.indice == 0)
            return;
        if (antes.lugar == cabecera) {
            puntoInteres->indice = numElem;
            puntoInteres->lugar = cabecera;
        } else {
            // Everything moved down by one: the same index now names the
            // successor of the node the cursor stood on.
            puntoInteres->indice = antes.indice;
            puntoInteres->lugar = antes.lugar->sig;
        }
    }

protected:
    // Trades every element, and each list's cursor, with otra; constant
    // time, nothing copied or allocated. Public where the kind of list allows
    // it: an ordered list only trades with an ordered list.
    void intercambiar(Lista& otra) noexcept
    {
        nodos.intercambiar(otra.nodos);
        std::swap(cabecera, otra.cabecera);
        std::swap(puntoInteres, otra.puntoInteres);
        std::swap(numElem, otra.numElem);
    }

    struct nodo {
        T dato{};
        nodo* sig = nullptr;
        nodo* ant = nullptr;
    };

    struct punto {
        std::uint32_t indice = 0;
        nodo* lugar = nullptr;
    };

    // The end position counts as valid.
    [[nodiscard]] bool posicionValida(std::uint32_t pos) const { return pos <= numElem; }

    void irAlPrincipio()
    {
        puntoInteres->indice = 0;
        puntoInteres->lugar = cabecera->sig;
    }

    // From the end position it wraps round to position 0.
    void avanzar()
    {
        if (puntoInteres->indice < numElem) {
            puntoInteres->lugar = puntoInteres->lugar->sig;
            ++puntoInteres->indice;
        } else {
            irAlPrincipio();
        }
    }

    // From position 0 it wraps round to the end position.
    void retroceder()
    {
        if (puntoInteres->indice > 0) {
            puntoInteres->lugar = puntoInteres->lugar->ant;
            --puntoInteres->indice;
        } else {
            puntoInteres->indice = numElem;
            puntoInteres->lugar = cabecera;
        }
    }

    // Walks one node at a time towards pos, never through the end marker:
    // costs the distance from the cursor's index. Throws ErrRango
    // "Error: Fuera de Rango." past the end, cursor untouched.
    void posicionar(std::uint32_t pos)
    {
        if (!posicionValida(pos))
            throw ErrRango();
        while (puntoInteres->indice > pos)
            retroceder();
        while (puntoInteres->indice < pos)
            avanzar();
    }

    [[nodiscard]] std::uint32_t indiceActual() const { return puntoInteres->indice; }

    T& datoActual() { return puntoInteres->lugar->dato; }

    // Links a copy of x in just before the cursor's node and puts the cursor
    // on it, at the same index. Running out of memory is absorbed: nothing is
    // inserted and nothing is raised. A list that already holds as many
    // elements as a position can name takes no more, the same way.
    void insertarEnActual(const T& x)
    {
        if (numElem == UINT32_MAX)
            return;
        try {
            nodo* const nuevo = nodos.crear();
            try {
                nuevo->dato = x;
            } catch (...) {
                nodos.destruir(nuevo);
                throw;
            }
            nodo* const despues = puntoInteres->lugar;
            nuevo->sig = despues;
            nuevo->ant = despues->ant;
            despues->ant->sig = nuevo;
            despues->ant = nuevo;
            puntoInteres->lugar = nuevo;
            ++numElem;
        } catch (const std::bad_alloc&) {
            // The list and the cursor are as they were.
        }
    }

    // Destroys the node under the cursor; the cursor moves to the node that
    // followed, at the same index. The end marker is never destroyed.
    void borrarActual()
    {
        nodo* const viejo = puntoInteres->lugar;
        if (viejo == cabecera)
            return;
        viejo->ant->sig = viejo->sig;
        viejo->sig->ant = viejo->ant;
        puntoInteres->lugar = viejo->sig;
        // The room stays with the list, so a queue that drains and fills
        // again, as a waiting queue does, reuses memory it already has;
        // vaciar and the destructor give the chunks back.
        nodos.destruir(viejo);
        --numElem;
    }

private:
    AlmacenNodos<nodo> nodos;
    nodo* cabecera = nullptr;
    punto* puntoInteres = nullptr;
    std::uint32_t numElem = 0;
};
