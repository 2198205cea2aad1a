// Booking on a full low-cost flight, with a short and with a long waiting
// queue: appending to the queue must not depend on its length.
#include "Utvuelobajocoste.h"

#include <benchmark/benchmark.h>

namespace {

// A full flight whose queue holds `enEspera` bookings, numbered after the seats.
void llenar(tVueloBajoCoste& vuelo, long enEspera)
{
    tLocalizador loc;
    for (long i = 0; i < vuelo.getAvion()->getCapacidad() + enEspera; ++i)
        vuelo.reservar(loc);
}

// One booking, which joins the back of the queue. A fixed count of bookings,
// so that the short queue grows at most from 10^3 to 2 x 10^3 during a run;
// each repetition builds its flight anew.
void BM_Reservar(benchmark::State& state)
{
    tVueloBajoCoste vuelo("Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", 1, 80);
    llenar(vuelo, state.range(0));
    tLocalizador loc;
    for (auto _ : state) {
        vuelo.reservar(loc);
        benchmark::DoNotOptimize(loc);
    }
}
BENCHMARK(BM_Reservar)->Arg(1000)->Arg(1000000)->Iterations(1000)->Repetitions(25)->ReportAggregatesOnly(true);

// One booking followed by the cancellation of the first seat, which the front
// of the queue takes: the queue keeps its length however long the run, and
// the allocator reuses the node just freed.
void BM_ReservarYCancelar(benchmark::State& state)
{
    tVueloBajoCoste vuelo("Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", 1, 80);
    llenar(vuelo, state.range(0));
    const int asientos = vuelo.getAvion()->getCapacidad();
    // Seat 0 holds number 0 first, then each waiting number in turn.
    int enAsiento0 = 0;
    int siguienteEnCola = asientos;
    tLocalizador loc;
    for (auto _ : state) {
        vuelo.reservar(loc);
        vuelo.eliminarReserva(tLocalizador(1, enAsiento0));
        enAsiento0 = siguienteEnCola++;
    }
    tLocalizador primero;
    if (!vuelo.buscarReserva(enAsiento0, primero))
        state.SkipWithError("the queue was not served in order");
}
BENCHMARK(BM_ReservarYCancelar)->Arg(1000)->Arg(1000000)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
