// A save to disk in an empty folder beside one in a folder of 200,000 other
// files: the clean-up of leftovers looks at a folder once per run, so a save
// costs the same in both. The first save in each folder, the one that looks,
// is reported apart as primero_ms.
//
// Target: past the first, a save in the full folder takes at most 1.5 times
// one in the empty folder.

#include "datafile/Ufichero.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

// A fresh folder under the system's temporary one holding n empty files,
// removed when the benchmark ends.
class Carpeta {
public:
    explicit Carpeta(std::int64_t n)
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX").string();
        if (::mkdtemp(plantilla.data()) == nullptr)
            return;
        ruta = plantilla;
        for (std::int64_t i = 0; i < n; ++i)
            std::ofstream(ruta / ("vuelos-" + std::to_string(i) + ".bin"));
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

void BM_GuardarEnCarpeta(benchmark::State& state)
{
    const Carpeta carpeta(state.range(0));
    if (carpeta.ruta.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string destino = (carpeta.ruta / "v.bin").string();
    const std::string bytes(40000, 'v');
    const auto guardar = [&] {
        IdentidadFichero escrita;
        return escribirFicheroComprobado(
                   destino, std::nullopt,
                   [&bytes](std::ostream& f) {
                       return f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good();
                   },
                   escrita) == ResultadoGuardado::guardado;
    };
    const auto antes = std::chrono::steady_clock::now();
    if (!guardar())
        state.SkipWithError("the first save failed");
    state.counters["primero_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - antes).count();
    for (auto _ : state)
        if (!guardar())
            state.SkipWithError("save failed");
}

BENCHMARK(BM_GuardarEnCarpeta)->ArgName("ficheros")->Arg(0)->Arg(200000)->Unit(benchmark::kMicrosecond);

} // namespace
