// Guardar's own save, the checked one that expects the file it wrote the
// time before, beside the same save expecting nothing, which neither looks
// at the target nor waits for the folder's lock; on a disk (the system's
// temporary folder) and in memory (/dev/shm). The catalogue is full: 100
// flights of 50 seats, every seat booked (about 40 KB).
//
// Target: the checked save takes at most 1.1 times the one that checks
// nothing. Run from two builds one after the other, the same figures give a
// change's cost per save.

#include "testsupport/BytesCatalogo.h"
#include "testsupport/Catalogo.h"

#include "model/Utcompany.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace prueba;

namespace {

std::string catalogoLleno()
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
    return catalogo(vuelos).str();
}

// A fresh folder under base, removed when the benchmark ends.
class Carpeta {
public:
    explicit Carpeta(const std::filesystem::path& base)
    {
        std::string plantilla = (base / "zorvik-bench-XXXXXX").string();
        if (::mkdtemp(plantilla.data()) != nullptr)
            ruta = plantilla;
    }
    Carpeta(const Carpeta&) = delete;
    Carpeta& operator=(const Carpeta&) = delete;
    ~Carpeta()
    {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }

    std::filesystem::path ruta;
};

// Argument 0: the system's temporary folder; 1: /dev/shm.
void guardarCadaVez(benchmark::State& state, bool comprobando)
{
    const Carpeta carpeta(state.range(0) == 0 ? std::filesystem::temp_directory_path() : "/dev/shm");
    tCompany c;
    if (carpeta.ruta.empty() || !cargarBytes(c, catalogoLleno())) {
        state.SkipWithError("no folder or no catalogue");
        return;
    }
    const std::string destino = (carpeta.ruta / "v.bin").string();
    IdentidadFichero escrita;
    if (c.guardar(destino, std::nullopt, escrita) != ResultadoGuardado::guardado)
        state.SkipWithError("the first save failed");
    for (auto _ : state) {
        const std::optional<IdentidadFichero> esperada =
            comprobando ? std::optional<IdentidadFichero>(escrita) : std::nullopt;
        if (c.guardar(destino, esperada, escrita) != ResultadoGuardado::guardado)
            state.SkipWithError("save failed");
    }
}

void BM_GuardarComprobando(benchmark::State& state)
{
    guardarCadaVez(state, true);
}

void BM_GuardarSinComprobar(benchmark::State& state)
{
    guardarCadaVez(state, false);
}

BENCHMARK(BM_GuardarComprobando)->ArgName("en_memoria")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardarSinComprobar)->ArgName("en_memoria")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
