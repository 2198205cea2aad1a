#pragma once

// Data files built byte by byte from the file layout, independently of the
// model's own writer: what the tests compare the writer against and feed the
// reader with. Other suites may include it to load a catalogue whose seat maps
// have a known size.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace prueba {

// Little-endian fields appended one after the other, as the file holds them.
class Bytes {
public:
    Bytes& u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            datos.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& byte(std::uint8_t v)
    {
        datos.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& texto(const std::string& s)
    {
        i32(static_cast<std::int32_t>(s.size()));
        datos += s;
        return *this;
    }
    Bytes& operator+=(const Bytes& otros)
    {
        datos += otros.datos;
        return *this;
    }

    [[nodiscard]] const std::string& str() const { return datos; }
    [[nodiscard]] std::size_t size() const { return datos.size(); }

private:
    std::string datos;
};

struct LocalizadorPrueba {
    std::int32_t vuelo = 0;
    std::int32_t numero = 0;
    std::uint8_t estado = 1;
};

// One flight record. Cells default to all free; a record of kind 0 has no queue.
struct VueloPrueba {
    std::uint8_t tipo = 0; // 0 normal, anything else low-cost
    std::int32_t salidaHoras = 0, salidaMinutos = 0, duracionHoras = 0, duracionMinutos = 0;
    std::int32_t id = 0;
    std::int32_t precio = 0;
    std::string origen, destino, compania;
    std::int32_t capacidad = 1, reservadas = 0, facturadas = 0;
    std::uint32_t filas = 1, columnas = 1;
    std::vector<std::uint8_t> celdas; // row by row; empty means all free
    std::vector<LocalizadorPrueba> reservas;
    std::vector<LocalizadorPrueba> espera;

    [[nodiscard]] bool bajoCoste() const { return tipo != 0; }

    [[nodiscard]] Bytes bytes() const
    {
        Bytes b;
        b.byte(tipo).i32(salidaHoras).i32(salidaMinutos).i32(duracionHoras).i32(duracionMinutos);
        b.i32(id).i32(precio).texto(origen).texto(destino).texto(compania);
        b.i32(capacidad).i32(reservadas).i32(facturadas).u32(filas).u32(columnas);
        const std::uint64_t n = filas == 0 || columnas == 0 ? 0 : std::uint64_t{filas} * columnas;
        for (std::uint64_t k = 0; k < n; ++k)
            b.byte(k < celdas.size() ? celdas[k] : 0);
        anadir(b, reservas);
        if (bajoCoste())
            anadir(b, espera);
        return b;
    }

private:
    static void anadir(Bytes& b, const std::vector<LocalizadorPrueba>& locs)
    {
        b.u32(static_cast<std::uint32_t>(locs.size()));
        for (const auto& l : locs)
            b.i32(l.vuelo).i32(l.numero).byte(l.estado);
    }
};

// A whole file: the count as given (normally the number of records), then the records.
inline Bytes catalogo(const std::vector<VueloPrueba>& vuelos, std::int32_t cuenta)
{
    Bytes b;
    b.i32(cuenta);
    for (const auto& v : vuelos)
        b += v.bytes();
    return b;
}

inline Bytes catalogo(const std::vector<VueloPrueba>& vuelos)
{
    return catalogo(vuelos, static_cast<std::int32_t>(vuelos.size()));
}

// The largest catalogue the program keeps: 100 normal flights of 5 x 10
// seats, every seat reserved.
inline Bytes catalogoLleno()
{
    std::vector<VueloPrueba> vuelos;
    for (int id = 0; id < 100; ++id) {
        VueloPrueba v;
        v.id = id;
        v.origen = "Madrid";
        v.destino = "Santiago de Compostela";
        v.compania = "Zorvik Air";
        v.filas = 5;
        v.columnas = 10;
        v.capacidad = 50;
        v.reservadas = 50;
        for (int k = 0; k < 50; ++k)
            v.reservas.push_back({id, k, 1});
        vuelos.push_back(v);
    }
    return catalogo(vuelos);
}

inline void escribirFichero(const std::string& ruta, const std::string& bytes)
{
    std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string leerFichero(const std::string& ruta)
{
    std::ifstream in(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace prueba
