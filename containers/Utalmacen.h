#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

// Under AddressSanitizer a room is poisoned while no node lives in it, so a
// node used after its removal is still reported, as with one heap block each.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(sitio, n) ((void)(sitio), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(sitio, n) ((void)(sitio), (void)(n))
#endif

// Where one list keeps its nodes: rooms carved in order from chunks that
// double in size from 8 to 4096 rooms, so a short list costs one small
// allocation and a long one a few hundred, with its nodes side by side in
// memory. A destroyed node's room goes on a free list and is the next one
// used.
//
// The store owns its chunks, never the nodes' contents: whoever destroys a
// node through destruir runs its destructor there, and vaciar or the
// destructor hand the chunks back to the system only when no node lives in
// them. Rooms are not given back one at a time: until then the store holds as
// many as the list ever held at once.
template <class N>
class AlmacenNodos {
public:
    AlmacenNodos() = default;
    AlmacenNodos(const AlmacenNodos&) = delete;
    AlmacenNodos& operator=(const AlmacenNodos&) = delete;
    ~AlmacenNodos() { vaciar(); }

    // A value-initialised node in a free room. Throws std::bad_alloc when a
    // new chunk cannot be had, or what N() throws; no room is lost then.
    [[nodiscard]] N* crear()
    {
        hueco* const sitio = tomarHueco();
        try {
            return ::new (static_cast<void*>(sitio->memoria)) N();
        } catch (...) {
            devolverHueco(sitio);
            throw;
        }
    }

    // Runs the node's destructor and keeps its room for the next crear.
    void destruir(N* nodo) noexcept
    {
        nodo->~N();
        // The node lived in its room's storage, which starts at the room's address.
        devolverHueco(reinterpret_cast<hueco*>(nodo));
    }

    // What one node costs the system in a long list: its room, and its share
    // of its chunk's link room and of the allocator's header and rounding of
    // the largest chunks to whole pages. A load counts on it before it makes
    // a list's nodes.
    [[nodiscard]] static constexpr std::size_t bytesPorNodo()
    {
        constexpr std::size_t pagina = 4096;
        constexpr std::size_t cabecera = 2 * sizeof(void*);
        constexpr std::size_t bloque = (MAYOR_BLOQUE + 1) * sizeof(hueco) + cabecera;
        return ((bloque + pagina - 1) / pagina * pagina + MAYOR_BLOQUE - 1) / MAYOR_BLOQUE;
    }

    // Trades every chunk, and the nodes living in them, with otra's.
    void intercambiar(AlmacenNodos& otra) noexcept
    {
        std::swap(bloques, otra.bloques);
        std::swap(libres, otra.libres);
        std::swap(nuevos, otra.nuevos);
        std::swap(finBloque, otra.finBloque);
        std::swap(tamano, otra.tamano);
    }

    // Frees every chunk and starts again from the smallest; only once every
    // node has been destroyed.
    void vaciar() noexcept
    {
        while (bloques != nullptr) {
            hueco* const anterior = bloques->siguienteLibre;
            delete[] bloques;
            bloques = anterior;
        }
        libres = nullptr;
        nuevos = nullptr;
        finBloque = nullptr;
        tamano = PRIMER_BLOQUE;
    }

private:
    // The room of one node; while free it holds the next free room.
    union hueco {
        hueco* siguienteLibre;
        alignas(N) unsigned char memoria[sizeof(N)];
    };

    static constexpr std::size_t PRIMER_BLOQUE = 8;
    static constexpr std::size_t MAYOR_BLOQUE = 4096;

    hueco* tomarHueco()
    {
        if (libres != nullptr) {
            hueco* const sitio = libres;
            ASAN_UNPOISON_MEMORY_REGION(sitio, sizeof(hueco));
            libres = sitio->siguienteLibre;
            return sitio;
        }
        if (nuevos == finBloque)
            estrenarBloque();
        ASAN_UNPOISON_MEMORY_REGION(nuevos, sizeof(hueco));
        return nuevos++;
    }

    void devolverHueco(hueco* sitio) noexcept
    {
        sitio->siguienteLibre = libres;
        libres = sitio;
        ASAN_POISON_MEMORY_REGION(sitio, sizeof(hueco));
    }

    // A chunk's first room links it to the chunk made before it, so the
    // chunks need no list of their own.
    void estrenarBloque()
    {
        auto* const bloque = new hueco[tamano + 1]; // may throw: nothing has changed yet
        bloque->siguienteLibre = bloques;
        bloques = bloque;
        nuevos = bloque + 1;
        finBloque = nuevos + tamano;
        ASAN_POISON_MEMORY_REGION(nuevos, sizeof(hueco) * tamano);
        tamano = std::min(tamano * 2, MAYOR_BLOQUE);
    }

    hueco* bloques = nullptr;   // the newest chunk
    hueco* libres = nullptr;    // rooms of destroyed nodes, the last destroyed first
    hueco* nuevos = nullptr;    // the newest chunk's rooms never used yet run from here
    hueco* finBloque = nullptr; // to here
    std::size_t tamano = PRIMER_BLOQUE;
};
