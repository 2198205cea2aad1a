#pragma once

#include "datafile/Ubinario.h"
#include "text/AnsiString.h"

#include <cstdint>
#include <iosfwd>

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
    {}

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
    bool guardar(std::ostream& f) const;
    bool cargar(std::istream& f);
    // The same record in memory, for lists written and read in blocks;
    // defined here so that a loop over a million of them is inlined.
    void escribirRegistro(char* registro) const
    {
        binario::codificar(registro, static_cast<std::int32_t>(vuelo));
        binario::codificar(registro + 4, static_cast<std::int32_t>(numero));
        binario::codificar(registro + 8, static_cast<std::uint8_t>(estado));
    }

    // Any state byte is kept as it is; the description calls the unknown ones erroneous.
    void leerRegistro(const char* registro)
    {
        vuelo = binario::decodificar<std::int32_t>(registro);
        numero = binario::decodificar<std::int32_t>(registro + 4);
        estado = static_cast<tEstado>(binario::decodificar<std::uint8_t>(registro + 8));
    }

private:
    int vuelo = -1;
    int numero = -1;
    tEstado estado = libre;
};
