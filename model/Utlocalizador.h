#pragma once

#include "AnsiString.h"

#include <cstdint>
#include <fstream>

// The state of a reservation. One byte; a byte outside the four names is an
// erroneous state that the model never produces but a data file may carry.
enum tEstado : std::uint8_t {
    libre = 0,
    reservado = 1,
    esperando = 2,
    facturado = 3,
};

// One reservation on one flight: the flight's identifier, the reservation's
// number within that flight and its state. A plain value: flights hand out
// copies and never a reference into their own lists.
class tLocalizador {
public:
    // The defaults give the empty locator (-1, -1, libre).
    explicit tLocalizador(int unVuelo = -1, int unNumero = -1, tEstado unEstado = libre)
        : vuelo(unVuelo), numero(unNumero), estado(unEstado)
    {
    }

    [[nodiscard]] int getVuelo() const { return vuelo; }
    [[nodiscard]] int getNumero() const { return numero; }
    [[nodiscard]] bool estaLibre() const { return estado == libre; }
    [[nodiscard]] bool estaReservado() const { return estado == reservado; }
    [[nodiscard]] bool estaFacturado() const { return estado == facturado; }

    void marcarReservado() { estado = reservado; }
    void marcarLibre() { estado = libre; }
    void marcarFacturado() { estado = facturado; }

    // "Localizador numero <n> para el vuelo <id> con estado <word>."
    [[nodiscard]] AnsiString descripcion() const;

    // Data file: flight, number, state byte, TAMANO_REGISTRO bytes in all.
    // True when the stream is still good.
    static constexpr unsigned TAMANO_REGISTRO = 9;
    bool guardar(std::ofstream& f) const;
    bool cargar(std::ifstream& f);
    // The same record in memory, for lists written and read in blocks.
    void escribirRegistro(char* registro) const;
    void leerRegistro(const char* registro);

private:
    int vuelo = -1;
    int numero = -1;
    tEstado estado = libre;
};
