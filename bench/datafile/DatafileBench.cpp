// Saving and loading beside the floor of moving the same bytes in one call.
// Files live in /dev/shm where it exists: an in-memory file system, so the
// sync of an atomic save costs next to nothing and the figures show the
// encoding and decoding, not the disk.
//
// Targets: bytes per second stay flat from 10^4 to 10^6 waiting reservations
// (10 times the data at most 11 times the time), and loading 10^6 waiting
// reservations takes at most 8 times the read floor of the same file.

#include "testsupport/BytesCatalogo.h"

#include "model/Utcompany.h"
#include "model/Utvuelobajocoste.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

using namespace prueba;

namespace {

std::string carpeta()
{
    if (::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr ? tmp : "/tmp";
}

// Argument 0: 100 normal flights of 5 x 10 seats, every seat reserved.
// Argument n > 0: one full low-cost flight with n waiting reservations.
Bytes fichero(std::int64_t caso)
{
    std::vector<VueloPrueba> vuelos;
    if (caso == 0) {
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
    } else {
        VueloPrueba v;
        v.tipo = 1;
        v.id = 1;
        v.capacidad = 1;
        v.reservadas = 1;
        v.reservas.push_back({1, 0, 1});
        for (std::int64_t k = 1; k <= caso; ++k)
            v.espera.push_back({1, static_cast<std::int32_t>(k), 2});
        vuelos.push_back(v);
    }
    return catalogo(vuelos);
}

// One file per case, built once and shared by the four benchmarks.
const std::string& bytesDe(std::int64_t caso)
{
    static std::map<std::int64_t, std::string> hechos;
    auto it = hechos.find(caso);
    if (it == hechos.end())
        it = hechos.emplace(caso, fichero(caso).str()).first;
    return it->second;
}

std::string rutaDe(const char* nombre, std::int64_t caso)
{
    return carpeta() + "/zorvik-bench-" + std::to_string(::getpid()) + "-" + nombre + "-" + std::to_string(caso) +
        ".bin";
}

// Gives what the last catalogue freed back to the system, untimed. Otherwise
// the allocator tidies a million freed nodes inside the next timed load, or
// hands them back warm to the next fill, depending on what that asks first;
// this way every load and fill starts as in a program that never held one.
void soltarMemoria()
{
    ::malloc_trim(0);
}

// A file on disk with the case's bytes, for the loads.
std::string preparado(std::int64_t caso)
{
    const std::string ruta = rutaDe("entrada", caso);
    escribirFichero(ruta, bytesDe(caso));
    return ruta;
}

void BM_Guardar(benchmark::State& state)
{
    const std::int64_t caso = state.range(0);
    const std::string entrada = preparado(caso);
    tCompany c;
    if (!c.cargar(entrada))
        state.SkipWithError("the sample does not load");
    const std::string salida = rutaDe("guardar", caso);
    for (auto _ : state)
        if (!c.guardar(salida))
            state.SkipWithError("save failed");
    if (leerFichero(salida) != bytesDe(caso))
        state.SkipWithError("the save wrote other bytes");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesDe(caso).size()));
    std::remove(entrada.c_str());
    std::remove(salida.c_str());
}

// The floor: the same bytes, prebuilt, in one fwrite.
void BM_SueloEscritura(benchmark::State& state)
{
    const std::int64_t caso = state.range(0);
    const std::string& bytes = bytesDe(caso);
    const std::string salida = rutaDe("suelo-escritura", caso);
    for (auto _ : state) {
        std::FILE* f = std::fopen(salida.c_str(), "wb");
        const bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (f == nullptr || std::fclose(f) != 0 || !ok)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::remove(salida.c_str());
}

// Loads the file into an empty catalogue each time, then removes it;
// destroying the last catalogue is not timed.
void cargarCadaVez(benchmark::State& state, const std::string& entrada, std::size_t tamano)
{
    auto c = std::make_unique<tCompany>();
    for (auto _ : state) {
        if (!c->cargar(entrada))
            state.SkipWithError("load failed");
        state.PauseTiming();
        c = std::make_unique<tCompany>();
        soltarMemoria();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tamano));
    std::remove(entrada.c_str());
}

void BM_Cargar(benchmark::State& state)
{
    const std::int64_t caso = state.range(0);
    cargarCadaVez(state, preparado(caso), bytesDe(caso).size());
}

// One flight whose seat map is n rows of one seat: n bytes of cells, loaded
// into an empty catalogue each time.
void BM_CargarMapa(benchmark::State& state)
{
    VueloPrueba v;
    v.id = 1;
    v.filas = static_cast<std::uint32_t>(state.range(0));
    v.columnas = 1;
    v.capacidad = static_cast<std::int32_t>(state.range(0));
    const std::string bytes = catalogo({v}).str();
    const std::string entrada = rutaDe("mapa", state.range(0));
    escribirFichero(entrada, bytes);
    cargarCadaVez(state, entrada, bytes.size());
}

// The floor: the whole file in one fread into a prebuilt buffer.
void BM_SueloLectura(benchmark::State& state)
{
    const std::int64_t caso = state.range(0);
    const std::string entrada = preparado(caso);
    std::vector<char> buffer(bytesDe(caso).size());
    for (auto _ : state) {
        std::FILE* f = std::fopen(entrada.c_str(), "rb");
        const bool ok = f != nullptr && std::fread(buffer.data(), 1, buffer.size(), f) == buffer.size();
        if (f == nullptr || std::fclose(f) != 0 || !ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
    std::remove(entrada.c_str());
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
BENCHMARK(BM_SueloLectura)->Apply(casos);
BENCHMARK(BM_CargarMapa)->ArgName("filas")->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoloEncolar)->ArgName("espera")->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
