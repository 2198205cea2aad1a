// Guardar's own save, the checked one that expects the file it wrote the
// time before, beside the same save expecting nothing, which takes the same
// lock on the target but compares it with no file; on a disk (the system's
// temporary folder) and in memory (/dev/shm). The catalogue is full: 100
// flights of 50 seats, every seat booked (about 40 KB).
//
// Target: the checked save takes at most 1.1 times the one that checks
// nothing. Run from two builds one after the other, the same figures give a
// change's cost per save.

#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"

#include "model/Utcompany.h"
#include "model/Utficheroabierto.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace testsupport;

namespace {

// Argument 0: the system's temporary folder; 1: /dev/shm.
void guardarCadaVez(benchmark::State& state, bool comprobando)
{
    const TempFolder carpeta(state.range(0) == 0 ? std::filesystem::temp_directory_path() : "/dev/shm");
    tCompany c;
    if (carpeta.path().empty() || !loadBytes(c, fullDataFile().str())) {
        state.SkipWithError("no folder or no catalogue");
        return;
    }
    const std::string destino = (carpeta.path() / "v.bin").string();
    tFicheroAbierto abierto;
    if (abierto.guardar(c, destino) != ResultadoGuardado::guardado)
        state.SkipWithError("the first save failed");
    for (auto _ : state) {
        const bool guardado =
            comprobando ? abierto.guardar(c, destino) == ResultadoGuardado::guardado : c.guardar(destino);
        if (!guardado)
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
