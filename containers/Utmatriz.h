#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <limits>
#include <new>
#include <vector>

#include "Ubinario.h"

// A two-dimensional table of values that reports a bad index by its result
// and never throws for one. It owns its cells: an array of row pointers, each
// row a separate allocation. Storage exists exactly when both sizes are
// greater than 0. Running out of memory is passed on to the caller, with the
// matrix left empty (0 x 0). Matrices are never copied or assigned.
template <class T>
class Matriz {
public:
    Matriz(std::uint32_t nFilas, std::uint32_t nColumnas, const T& valor)
    {
        inicializar(nFilas, nColumnas, valor);
    }

    Matriz(const Matriz&) = delete;
    Matriz& operator=(const Matriz&) = delete;

    ~Matriz() { liberar(); }

    // The old content is lost and the new cells are left unwritten. A size
    // whose cells cannot be addressed is refused with std::bad_array_new_length
    // before anything is allocated.
    void redimensionar(std::uint32_t nFilas, std::uint32_t nColumnas)
    {
        liberar();
        if (nFilas == 0 || nColumnas == 0) {
            filas = nFilas;
            columnas = nColumnas;
            return;
        }
        // The product of two 32-bit sizes always fits in 64 bits; the byte
        // count must also fit in what one allocation can address.
        constexpr auto limite = static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
        const std::uint64_t celdas = std::uint64_t{nFilas} * nColumnas;
        if (celdas > limite / sizeof(T) || nFilas > limite / sizeof(T*))
            throw std::bad_array_new_length();

        T** nuevas = new T*[nFilas]{};
        try {
            for (std::uint32_t i = 0; i < nFilas; ++i)
                nuevas[i] = new T[nColumnas];
        } catch (...) {
            for (std::uint32_t i = 0; i < nFilas; ++i)
                delete[] nuevas[i];
            delete[] nuevas;
            throw;
        }
        datos = nuevas;
        filas = nFilas;
        columnas = nColumnas;
    }

    void inicializar(std::uint32_t nFilas, std::uint32_t nColumnas, const T& valor)
    {
        redimensionar(nFilas, nColumnas);
        if (datos == nullptr)
            return;
        for (std::uint32_t i = 0; i < filas; ++i)
            for (std::uint32_t j = 0; j < columnas; ++j)
                datos[i][j] = valor;
    }

    [[nodiscard]] std::uint32_t getFilas() const { return filas; }
    [[nodiscard]] std::uint32_t getColumnas() const { return columnas; }

    [[nodiscard]] bool casillaValida(std::uint32_t i, std::uint32_t j) const
    {
        return i < filas && j < columnas;
    }

    // False, with valor untouched, for a cell that does not exist.
    bool consultarCasilla(std::uint32_t i, std::uint32_t j, T& valor) const
    {
        if (!casillaValida(i, j))
            return false;
        valor = datos[i][j];
        return true;
    }

    // False, changing nothing, for a cell that does not exist.
    bool modificarCasilla(std::uint32_t i, std::uint32_t j, const T& valor)
    {
        if (!casillaValida(i, j))
            return false;
        datos[i][j] = valor;
        return true;
    }

    // Data file: the two sizes as uint32, then, when there is storage, every
    // cell as one byte (1 for true), row by row. True when the stream is still good.
    bool guardar(std::ofstream& f) const
    {
        binario::escribir(f, filas);
        binario::escribir(f, columnas);
        if (datos != nullptr) {
            std::vector<char> fila(columnas);
            for (std::uint32_t i = 0; i < filas; ++i) {
                for (std::uint32_t j = 0; j < columnas; ++j)
                    fila[j] = static_cast<bool>(datos[i][j]) ? 1 : 0;
                binario::escribirBytes(f, fila.data(), fila.size());
            }
        }
        return f.good();
    }

    // Reads what guardar writes; any byte but 0 is a true cell. Sizes whose
    // cells the rest of the file cannot hold are refused before anything is
    // allocated; on any failure the matrix keeps its old size and cells.
    bool cargar(std::ifstream& f)
    {
        std::uint32_t nFilas = 0;
        std::uint32_t nColumnas = 0;
        if (!binario::leer(f, nFilas) || !binario::leer(f, nColumnas))
            return false;
        const std::uint64_t celdas = std::uint64_t{nFilas} * nColumnas;
        if (!binario::caben(f, celdas, 1))
            return false;
        std::vector<char> bytes(static_cast<std::size_t>(celdas));
        if (!binario::leerBytes(f, bytes.data(), bytes.size()))
            return false;
        redimensionar(nFilas, nColumnas);
        for (std::uint32_t i = 0; i < filas && datos != nullptr; ++i)
            for (std::uint32_t j = 0; j < columnas; ++j)
                datos[i][j] = bytes[std::size_t{i} * columnas + j] != 0;
        return f.good();
    }

private:
    // Leaves a 0 x 0 matrix without storage.
    void liberar()
    {
        if (datos != nullptr) {
            for (std::uint32_t i = 0; i < filas; ++i)
                delete[] datos[i];
            delete[] datos;
            datos = nullptr;
        }
        filas = 0;
        columnas = 0;
    }

    std::uint32_t filas = 0;
    std::uint32_t columnas = 0;
    T** datos = nullptr;
};

// The seat map of an aircraft: a cell is true when its seat is taken.
typedef Matriz<bool> matrizBool;
