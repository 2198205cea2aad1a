#pragma once

// Data files built byte by byte from the file layout, independently of the
// model's own writer: what the tests compare the writer against and feed the
// reader with. Other suites may include it to load a catalogue whose seat maps
// have a known size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Little-endian fields appended one after the other, as the file holds them.
class Bytes {
public:
    Bytes& u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& byte(std::uint8_t v)
    {
        data.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& text(const std::string& s)
    {
        i32(static_cast<std::int32_t>(s.size()));
        data += s;
        return *this;
    }
    Bytes& operator+=(const Bytes& other)
    {
        data += other.data;
        return *this;
    }

    [[nodiscard]] const std::string& str() const { return data; }
    [[nodiscard]] std::size_t size() const { return data.size(); }

private:
    std::string data;
};

struct LocatorRecord {
    std::int32_t vuelo = 0;
    std::int32_t numero = 0;
    std::uint8_t estado = 1;
};

// One flight record. Every field starts as the plainest record the layout
// holds: a normal flight, numbers 0, texts empty, a 1 x 1 seat map all free,
// nothing booked; a record of kind 0 has no queue. The chainable setters
// below build a sample from there, and keep the counters the record states
// as its seat map, its bookings and its taken seats make them:
//
//     flight(7).lowCost().route("Madrid", "Roma").seats(2, 3).taken({4}).booked({{7, 0, 3}})
//
// A record whose counters lie, for a test of the reader, sets the fields
// themselves; they keep the file's own (Spanish) names.
struct FlightRecord {
    std::uint8_t tipo = 0; // 0 normal, anything else low-cost
    std::int32_t salidaHoras = 0, salidaMinutos = 0, duracionHoras = 0, duracionMinutos = 0;
    std::int32_t id = 0;
    std::int32_t precio = 0;
    std::string origen, destino, compania;
    std::int32_t capacidad = 1, reservadas = 0, facturadas = 0;
    std::uint32_t filas = 1, columnas = 1;
    std::vector<std::uint8_t> celdas; // row by row; empty means all free
    std::vector<LocatorRecord> reservas;
    std::vector<LocatorRecord> espera;

    [[nodiscard]] bool bajoCoste() const { return tipo != 0; }

    FlightRecord& lowCost(bool yes = true) { return kind(yes ? 1 : 0); }
    // Any byte but 0 is a low-cost flight to the reader.
    FlightRecord& kind(std::uint8_t byte)
    {
        tipo = byte;
        return *this;
    }
    FlightRecord& departure(std::int32_t horas, std::int32_t minutos)
    {
        salidaHoras = horas;
        salidaMinutos = minutos;
        return *this;
    }
    FlightRecord& duration(std::int32_t horas, std::int32_t minutos)
    {
        duracionHoras = horas;
        duracionMinutos = minutos;
        return *this;
    }
    FlightRecord& price(std::int32_t euros)
    {
        precio = euros;
        return *this;
    }
    FlightRecord& route(std::string from, std::string to)
    {
        origen = std::move(from);
        destino = std::move(to);
        return *this;
    }
    FlightRecord& company(std::string name)
    {
        compania = std::move(name);
        return *this;
    }
    // A seat map of filas x columnas, all free; the capacity is their product
    // (in 32 bits, as the reader takes it). Call it before taken.
    FlightRecord& seats(std::uint32_t rows, std::uint32_t columns)
    {
        filas = rows;
        columnas = columns;
        capacidad = static_cast<std::int32_t>(rows * columns);
        return *this;
    }
    // The cells listed, row-major, taken and the rest free; as many seats
    // checked in. Throws std::out_of_range for a cell outside the map.
    FlightRecord& taken(const std::vector<std::size_t>& cells)
    {
        celdas.assign(std::size_t{filas} * columnas, 0);
        for (const std::size_t k : cells)
            celdas.at(k) = 1;
        facturadas = static_cast<std::int32_t>(cells.size());
        return *this;
    }
    // The reservation list; those booked or checked in (states 1 and 3)
    // count as reserved seats.
    FlightRecord& booked(std::vector<LocatorRecord> locators)
    {
        reservas = std::move(locators);
        reservadas = static_cast<std::int32_t>(std::count_if(
            reservas.begin(), reservas.end(), [](const auto& l) { return l.estado == 1 || l.estado == 3; }));
        return *this;
    }
    // The waiting queue, front first; only a low-cost record writes it.
    FlightRecord& waiting(std::vector<LocatorRecord> locators)
    {
        espera = std::move(locators);
        return *this;
    }

    [[nodiscard]] Bytes bytes() const
    {
        Bytes b;
        b.byte(tipo).i32(salidaHoras).i32(salidaMinutos).i32(duracionHoras).i32(duracionMinutos);
        b.i32(id).i32(precio).text(origen).text(destino).text(compania);
        b.i32(capacidad).i32(reservadas).i32(facturadas).u32(filas).u32(columnas);
        const std::uint64_t n = filas == 0 || columnas == 0 ? 0 : std::uint64_t{filas} * columnas;
        for (std::uint64_t k = 0; k < n; ++k)
            b.byte(k < celdas.size() ? celdas[k] : 0);
        append(b, reservas);
        if (bajoCoste())
            append(b, espera);
        return b;
    }

private:
    static void append(Bytes& b, const std::vector<LocatorRecord>& locs)
    {
        b.u32(static_cast<std::uint32_t>(locs.size()));
        for (const auto& l : locs)
            b.i32(l.vuelo).i32(l.numero).byte(l.estado);
    }
};

// The plainest record (see FlightRecord) with identifier id: where a sample starts.
[[nodiscard]] inline FlightRecord flight(std::int32_t id)
{
    FlightRecord v;
    v.id = id;
    return v;
}

// A whole file: the count as given (normally the number of records), then the records.
inline Bytes dataFile(const std::vector<FlightRecord>& records, std::int32_t count)
{
    Bytes b;
    b.i32(count);
    for (const auto& v : records)
        b += v.bytes();
    return b;
}

inline Bytes dataFile(const std::vector<FlightRecord>& records)
{
    return dataFile(records, static_cast<std::int32_t>(records.size()));
}

// The largest catalogue the program keeps: 100 normal flights of 5 x 10
// seats, every seat reserved.
inline Bytes fullDataFile()
{
    std::vector<FlightRecord> records;
    for (int id = 0; id < 100; ++id) {
        std::vector<LocatorRecord> every;
        for (int k = 0; k < 50; ++k)
            every.push_back({id, k, 1});
        records.push_back(
            flight(id).route("Madrid", "Santiago de Compostela").company("Zorvik Air").seats(5, 10).booked(every));
    }
    return dataFile(records);
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
