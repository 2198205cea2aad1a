// One booking on a full low-cost flight whose queue holds 10^3 or 10^6
// waiting bookings: joining the back of the queue must not depend on its
// length.
#include "model/Utvuelobajocoste.h"

#include <benchmark/benchmark.h>

namespace {

// A full flight whose queue holds `enEspera` bookings.
void llenar(tVueloBajoCoste& vuelo, long enEspera)
{
    tLocalizador loc;
    for (long i = 0; i < vuelo.getAvion()->getCapacidad() + enEspera; ++i)
        vuelo.reservar(loc);
}

// Both cases hold 10^6 + 10^3 waiting bookings in two flights and book on
// the one with range(0) of them, so that the heap, the allocator's free
// lists and the caches look the same and only the queue's length differs.
// A fixed count of bookings keeps the short queue below 2 x 10^3; each
// repetition builds its flights anew.
void BM_Reservar(benchmark::State& state)
{
    tVueloBajoCoste otro("Roma", "Madrid", tHora(9, 5), tHora(2, 30), "Zorvik", 2, 80);
    tVueloBajoCoste vuelo("Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", 1, 80);
    llenar(otro, state.range(1));
    llenar(vuelo, state.range(0));
    tLocalizador loc;
    for (auto _ : state) {
        vuelo.reservar(loc);
        benchmark::DoNotOptimize(loc);
    }
}
BENCHMARK(BM_Reservar)
    ->ArgNames({"cola", "otra"})
    ->Args({1000, 1000000})
    ->Args({1000000, 1000})
    ->Iterations(1000)
    ->Repetitions(40)
    ->ReportAggregatesOnly(true);

} // namespace
