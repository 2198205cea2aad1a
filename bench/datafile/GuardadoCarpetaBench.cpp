// A save to disk in an empty folder beside one in a folder of 200,000 other
// files, and one where one of them has a temporary file's name and a time a
// year ahead, so that it may yet become a leftover: the clean-up of
// leftovers looks at a folder once per run, and again only once such a file
// may have become one, so a save costs the same in all three. The first save
// in each folder, the one that looks, is reported apart as primero_ms.
//
// Target: past the first, a save in either full folder takes at most 1.5
// times one in the empty folder.

#include "testsupport/Folders.h"

#include "datafile/Ufichero.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A fresh folder holding n empty files, and with conFuturo one more with a
// temporary file's name dated a year ahead.
void llenar(const std::filesystem::path& ruta, std::int64_t n, bool conFuturo)
{
    for (std::int64_t i = 0; i < n; ++i)
        std::ofstream(ruta / ("vuelos-" + std::to_string(i) + ".bin"));
    if (!conFuturo)
        return;
    const std::filesystem::path futuro = ruta / ".zorvik4-FUTUROfuturoFUTUROfuturo.tmp";
    std::ofstream(futuro) << "aún no";
    const timespec dentroDeUnAno{::time(nullptr) + 365 * 24 * 3600, 0};
    const timespec tiempos[] = {dentroDeUnAno, dentroDeUnAno};
    ::utimensat(AT_FDCWD, futuro.c_str(), tiempos, 0);
}

void BM_GuardarEnCarpeta(benchmark::State& state)
{
    const testsupport::TempFolder carpeta;
    if (carpeta.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    llenar(carpeta.path(), state.range(0), state.range(1) != 0);
    const std::string destino = (carpeta.path() / "v.bin").string();
    const std::string bytes(40000, 'v');
    const auto escribir = [&bytes](std::ostream& f) {
        return f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good();
    };
    const auto guardar = [&] {
        IdentidadFichero escrita;
        return escribirFicheroComprobado(destino, std::nullopt, escribir, escrita) == ResultadoGuardado::guardado;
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

BENCHMARK(BM_GuardarEnCarpeta)
    ->ArgNames({"ficheros", "uno_futuro"})
    ->Args({0, 0})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
