#include <benchmark/benchmark.h>

#include <cstdint>

#include "containers/Ucolaiter.h"

namespace {

// Fills an empty queue with n elements while its walk stands on the front,
// as a low-cost flight's waiting queue does, and serves it empty again.
// Stops on vacia rather than on a failed frente, whose thrown error would add
// a fixed cost that flatters the short queue.
void llenarYVaciar(ColaIter<int>& cola, std::int64_t n)
{
    cola.encolar(0);
    cola.iniciar(); // the cursor stands at position 0 from here on
    for (std::int64_t i = 1; i < n; ++i)
        cola.encolar(static_cast<int>(i));
    int frente = 0;
    while (!cola.vacia()) {
        cola.frente(frente);
        benchmark::DoNotOptimize(frente);
        cola.desencolar();
    }
}

void porElemento(benchmark::State& state, std::int64_t n)
{
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["por_elemento"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Both ends must cost the same per element however long the queue is, so the
// time per element at 10^6 should match the one at 10^3. A fresh queue each
// round.
void BM_EncolarYDesencolarConCursorEnElFrente(benchmark::State& state)
{
    const auto n = static_cast<std::int64_t>(state.range(0));
    for (auto _ : state) {
        ColaIter<int> cola;
        llenarYVaciar(cola, n);
    }
    porElemento(state, n);
}

// The same cycle on one long-lived queue, as a flight's waiting queue lives:
// after the first round the queue's own store already holds the memory, so
// this measures the two ends alone. The fresh queue above also pays for
// getting the nodes' memory from the system, which at 10^6 means faulting in
// fresh pages.
void BM_EncolarYDesencolarEnLaMismaCola(benchmark::State& state)
{
    const auto n = static_cast<std::int64_t>(state.range(0));
    ColaIter<int> cola;
    for (auto _ : state)
        llenarYVaciar(cola, n);
    porElemento(state, n);
}

BENCHMARK(BM_EncolarYDesencolarConCursorEnElFrente)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncolarYDesencolarEnLaMismaCola)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
