#pragma once

#include "containers/Uceldas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <new>
#include <ostream>

// A two-dimensional table of values that reports a bad index by its result
// and never throws for one. It owns its cells: one block of rows x columns
// elements, row after row, so its memory is the cells and nothing per row.
// Storage exists exactly when both sizes are greater than 0. Running out of
// memory is passed on to the caller, with the matrix left empty (0 x 0).
// Matrices are never copied or assigned.
//
// A matrix of bool is stored as the data file holds a seat map
// (binario::CeldasBool); guardar and cargar also take another codec of the
// same shape, for a caller with checks of its own.
template <class T>
class Matriz {
public:
    Matriz(std::uint32_t nFilas, std::uint32_t nColumnas, const T& valor) { inicializar(nFilas, nColumnas, valor); }

    Matriz(const Matriz&) = delete;
    Matriz& operator=(const Matriz&) = delete;

    ~Matriz() { liberar(); }

    // The old content is lost and the new cells are left unwritten. A size
    // whose cells cannot be addressed is refused with std::bad_array_new_length
    // before anything is allocated.
    void redimensionar(std::uint32_t nFilas, std::uint32_t nColumnas)
    {
        liberar();
        T* nuevas = reservar(nFilas, nColumnas);
        datos = nuevas;
        filas = nFilas;
        columnas = nColumnas;
    }

    void inicializar(std::uint32_t nFilas, std::uint32_t nColumnas, const T& valor)
    {
        redimensionar(nFilas, nColumnas);
        std::fill_n(datos, datos != nullptr ? celdas() : 0, valor);
    }

    [[nodiscard]] std::uint32_t getFilas() const { return filas; }
    [[nodiscard]] std::uint32_t getColumnas() const { return columnas; }

    [[nodiscard]] bool casillaValida(std::uint32_t i, std::uint32_t j) const { return i < filas && j < columnas; }

    // False, with valor untouched, for a cell that does not exist.
    bool consultarCasilla(std::uint32_t i, std::uint32_t j, T& valor) const
    {
        if (!casillaValida(i, j))
            return false;
        valor = datos[indice(i, j)];
        return true;
    }

    // False, changing nothing, for a cell that does not exist.
    bool modificarCasilla(std::uint32_t i, std::uint32_t j, const T& valor)
    {
        if (!casillaValida(i, j))
            return false;
        datos[indice(i, j)] = valor;
        return true;
    }

    // The rows and the columns as uint32, then every cell as one byte, row by
    // row. True when the stream is still good.
    bool guardar(std::ostream& f) const { return guardar(f, binario::CeldasBool{}); }
    // Reads what guardar writes; refuses sizes whose cells the rest of the
    // stream cannot hold before anything is allocated. On any failure the
    // matrix keeps its old size and cells.
    bool cargar(std::istream& f) { return cargar(f, binario::CeldasBool{}); }

    // The two sizes, then, when there is storage, every cell row by row, as
    // the codec writes them. True when the stream is still good.
    template <class Codec>
    bool guardar(std::ostream& f, const Codec& codec) const
    {
        codec.escribirTamanos(f, filas, columnas);
        if (datos != nullptr)
            codec.escribirCeldas(f, datos, celdas());
        return f.good();
    }

    // Reads what guardar writes. The codec refuses sizes whose cells the rest
    // of the file cannot hold before anything is allocated; on any failure
    // the matrix keeps its old size and cells.
    template <class Codec>
    bool cargar(std::istream& f, const Codec& codec)
    {
        std::uint32_t nFilas = 0;
        std::uint32_t nColumnas = 0;
        if (!codec.leerTamanos(f, nFilas, nColumnas))
            return false;
        std::unique_ptr<T[]> nuevas(reservar(nFilas, nColumnas));
        if (nuevas && !codec.leerCeldas(f, nuevas.get(), std::size_t{nFilas} * nColumnas))
            return false;
        liberar();
        datos = nuevas.release();
        filas = nFilas;
        columnas = nColumnas;
        return f.good();
    }

private:
    // Storage for a nFilas x nColumnas matrix: null when either is 0.
    static T* reservar(std::uint32_t nFilas, std::uint32_t nColumnas)
    {
        if (nFilas == 0 || nColumnas == 0)
            return nullptr;
        // The product of two 32-bit sizes always fits in 64 bits; the byte
        // count must also fit in what one allocation can address.
        constexpr auto limite = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
        const std::uint64_t n = std::uint64_t{nFilas} * nColumnas;
        if (n > limite / sizeof(T))
            throw std::bad_array_new_length();
        return new T[static_cast<std::size_t>(n)];
    }

    [[nodiscard]] std::size_t celdas() const { return std::size_t{filas} * columnas; }
    [[nodiscard]] std::size_t indice(std::uint32_t i, std::uint32_t j) const { return std::size_t{i} * columnas + j; }

    // Leaves a 0 x 0 matrix without storage.
    void liberar()
    {
        delete[] datos;
        datos = nullptr;
        filas = 0;
        columnas = 0;
    }

    std::uint32_t filas = 0;
    std::uint32_t columnas = 0;
    T* datos = nullptr;
};

// The seat map of an aircraft: a cell is true when its seat is taken.
typedef Matriz<bool> matrizBool;
