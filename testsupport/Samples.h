#pragma once

// Sample flight records shared by the tests, the fuzzer's seed corpus and the
// window tests: a data file that holds a little of everything, and the known
// flight whose seat map and reservations a test chooses.

#include "testsupport/DataFileBytes.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport {

// Both kinds, reservations, taken seats, a queue, a kind byte other than 1,
// a matrix without cells, and the records out of identifier order.
inline std::vector<FlightRecord> richSample()
{
    return {
        flight(10)
            .route("Sevilla", "Múnich")
            .company("Zorvik")
            .seats(2, 3)
            .taken({1})
            .booked({{10, 0, 3}, {10, 1, 1}, {10, 2, 0}}),
        flight(20)
            .lowCost()
            .route("A", "B")
            .company("Low")
            .seats(1, 2)
            .booked({{20, 0, 1}, {20, 1, 1}})
            .waiting({{20, 2, 2}, {20, 3, 2}, {20, 4, 2}}),
        flight(15).kind(5),
        flight(5).seats(0, 4),
    };
}

// A flight record on the route Madrid - Roma whose seat map is filas x
// columnas, with the cells listed in `taken` (row-major) set, and the
// reservations given; the counters follow from them.
inline FlightRecord knownFlight(int id, bool lowCost, std::uint32_t filas, std::uint32_t columnas,
                                std::vector<LocatorRecord> reservas, std::vector<std::size_t> taken = {},
                                std::vector<LocatorRecord> espera = {})
{
    return flight(id)
        .lowCost(lowCost)
        .departure(9, 5)
        .duration(1, 30)
        .price(80)
        .route("Madrid", "Roma")
        .company("Zorvik")
        .seats(filas, columnas)
        .taken(taken)
        .booked(std::move(reservas))
        .waiting(std::move(espera));
}

} // namespace testsupport
