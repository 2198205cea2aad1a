// Saving and loading beside the floor of moving the same bytes in one call.
// The bytes go through string streams, so the figures show the encoding and
// decoding, not a disk.
//
// Targets: bytes per second stay flat from 10^4 to 10^6 waiting reservations
// (10 times the data at most 11 times the time), and loading 10^6 waiting
// reservations takes at most 8 times the read floor of the same file.

#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"

#include "model/Utcompany.h"
#include "model/Utvuelobajocoste.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>

using namespace testsupport;

namespace {

// Argument 0: 100 normal flights of 5 x 10 seats, every seat reserved.
// Argument n > 0: one full low-cost flight with n waiting reservations.
Bytes fichero(std::int64_t caso)
{
    if (caso == 0)
        return fullDataFile();
    std::vector<LocatorRecord> espera;
    for (std::int64_t k = 1; k <= caso; ++k)
        espera.push_back({1, static_cast<std::int32_t>(k), 2});
    return dataFile({flight(1).lowCost().booked({{1, 0, 1}}).waiting(std::move(espera))});
}

// One file's bytes per case, built once and shared by the four benchmarks.
const std::string& bytesDe(std::int64_t caso)
{
    static std::map<std::int64_t, std::string> hechos;
    auto it = hechos.find(caso);
    if (it == hechos.end())
        it = hechos.emplace(caso, fichero(caso).str()).first;
    return it->second;
}

// Gives what the last catalogue freed back to the system, untimed. Otherwise
// the allocator tidies a million freed nodes inside the next timed load, or
// hands them back warm to the next fill, depending on what that asks first;
// this way every load and fill starts as in a program that never held one.
void soltarMemoria()
{
    ::malloc_trim(0);
}

void BM_Guardar(benchmark::State& state)
{
    const std::string& bytes = bytesDe(state.range(0));
    tCompany c;
    if (!testsupport::loadBytes(c, bytes))
        state.SkipWithError("the sample does not load");
    std::string escrito;
    for (auto _ : state) {
        std::ostringstream out(std::ios::binary);
        if (!escribirCatalogo(out, c))
            state.SkipWithError("save failed");
        escrito = std::move(out).str();
    }
    if (escrito != bytes)
        state.SkipWithError("the save wrote other bytes");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The floor: the same bytes, prebuilt, in one write.
void BM_SueloEscritura(benchmark::State& state)
{
    const std::string& bytes = bytesDe(state.range(0));
    for (auto _ : state) {
        std::ostringstream out(std::ios::binary);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Runs cargar once per iteration, each time into an empty catalogue: making
// the next empty one and giving back what the last one held are not timed.
template <class Cargar>
void cargarEnVacioCadaVez(benchmark::State& state, Cargar cargar)
{
    auto c = std::make_unique<tCompany>();
    for (auto _ : state) {
        if (!cargar(*c))
            state.SkipWithError("load failed");
        state.PauseTiming();
        c = std::make_unique<tCompany>();
        soltarMemoria();
        state.ResumeTiming();
    }
}

// Loads the bytes from a stream filled untimed.
void cargarCadaVez(benchmark::State& state, const std::string& bytes)
{
    cargarEnVacioCadaVez(state, [&](tCompany& c) {
        state.PauseTiming();
        std::istringstream in(bytes, std::ios::binary);
        state.ResumeTiming();
        return leerCatalogo(in, c);
    });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_Cargar(benchmark::State& state)
{
    cargarCadaVez(state, bytesDe(state.range(0)));
}

// The same bytes loaded by name from a file in memory (/dev/shm), as the
// program loads them: opened, checked and read through the descriptor's
// buffer, which is asked at every count what it has left.
void BM_CargarDeFichero(benchmark::State& state)
{
    const TempFolder carpeta("/dev/shm");
    const std::string nombre = (carpeta.path() / "v.bin").string();
    if (carpeta.path().empty()) {
        state.SkipWithError("no folder in /dev/shm");
        return;
    }
    const std::string& bytes = bytesDe(state.range(0));
    writeFile(nombre, bytes);
    cargarEnVacioCadaVez(state, [&](tCompany& c) { return c.cargar(nombre); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// One flight whose seat map is n rows of one seat: n bytes of cells, loaded
// into an empty catalogue each time.
void BM_CargarMapa(benchmark::State& state)
{
    cargarCadaVez(state, dataFile({flight(1).seats(static_cast<std::uint32_t>(state.range(0)), 1)}).str());
}

// The floor: the whole stream in one read into a prebuilt buffer.
void BM_SueloLectura(benchmark::State& state)
{
    const std::string& bytes = bytesDe(state.range(0));
    std::vector<char> buffer(bytes.size());
    for (auto _ : state) {
        state.PauseTiming();
        std::istringstream in(bytes, std::ios::binary);
        state.ResumeTiming();
        if (!in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}

// What the waiting queue itself costs: the same locators appended to an empty
// queue, its nodes made in fresh memory, with nothing read. No load can beat it.
void BM_SoloEncolar(benchmark::State& state)
{
    const std::int64_t n = state.range(0);
    auto cola = std::make_unique<tColaLocalizadores>();
    for (auto _ : state) {
        for (std::int64_t k = 1; k <= n; ++k)
            cola->encolar(tLocalizador(1, static_cast<int>(k), esperando));
        state.PauseTiming();
        cola = std::make_unique<tColaLocalizadores>();
        soltarMemoria();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * n * tLocalizador::TAMANO_REGISTRO);
}

// 0 is the full catalogue; the others are waiting reservations on one flight.
void casos(benchmark::internal::Benchmark* b)
{
    b->ArgName("espera")->Arg(0)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Guardar)->Apply(casos);
BENCHMARK(BM_SueloEscritura)->Apply(casos);
BENCHMARK(BM_Cargar)->Apply(casos);
BENCHMARK(BM_CargarDeFichero)->Apply(casos);
BENCHMARK(BM_SueloLectura)->Apply(casos);
BENCHMARK(BM_CargarMapa)->ArgName("filas")->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoloEncolar)->ArgName("espera")->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
