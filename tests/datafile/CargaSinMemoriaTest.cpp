// Loading when memory runs out: the load stops at the first allocation that
// fails, says so by std::bad_alloc, leaks nothing and leaves the catalogue as
// it was. Every allocation of the program goes through the test's own
// operator new, so this suite runs on its own.

#include "testsupport/Catalogue.h"
#include "testsupport/CatalogueRules.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Memory.h"
#include "testsupport/Samples.h"
#include "testsupport/TempFolderTest.h"

#include "model/Utcompany.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace testsupport;
using CargaSinMemoria = TempFolderTest;

// A catalogue that holds flight 99 only.
void conUnVuelo(tCompany& c)
{
    ASSERT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
}

// Flights 1 and 2, then `grande`, then flight 4: the memory runs out with
// flights read before and after.
std::string entre(FlightRecord grande)
{
    grande.id = 3;
    return dataFile({knownFlight(1, false, 1, 1, {}), knownFlight(2, true, 1, 1, {}), grande,
                     knownFlight(4, false, 1, 1, {})})
        .str();
}

std::vector<LocatorRecord> esperando(std::size_t n)
{
    std::vector<LocatorRecord> lista(n);
    for (std::size_t k = 0; k < n; ++k)
        lista[k] = {3, static_cast<std::int32_t>(k + 1), 2};
    return lista;
}

// The bytes that loading the file takes when nothing fails.
std::size_t bytesDeCarga(const std::string& fichero)
{
    tCompany c;
    memory::bytes = 0;
    memory::counting = true;
    const bool cargado = c.cargar(fichero);
    memory::counting = false;
    EXPECT_TRUE(cargado);
    return memory::bytes;
}

struct Limite {
    std::size_t permitidas = SIZE_MAX;
    std::size_t disponibles = SIZE_MAX;
};

// One load of fichero under the limit, lifted afterwards: it must throw
// std::bad_alloc after `fallos` failed allocations (none when the load saw
// the limit coming), leave the catalogue as it was and hold no memory it did
// not hold before.
void cargaSinMemoria(const std::string& fichero, Limite limite, std::size_t fallos = 1)
{
    tCompany c;
    conUnVuelo(c);
    const std::size_t fallidas = memory::refused;
    const std::size_t bloques = memory::liveBlocks;
    const std::size_t bytes = memory::liveBytes;
    bool sinMemoria = false;
    memory::allowed = limite.permitidas;
    memory::available = limite.disponibles;
    try {
        (void)c.cargar(fichero);
    } catch (const std::bad_alloc&) {
        sinMemoria = true;
    }
    memory::available = SIZE_MAX;
    memory::allowed = SIZE_MAX;
    EXPECT_EQ(memory::liveBlocks, bloques) << "blocks leaked";
    EXPECT_EQ(memory::liveBytes, bytes) << "bytes leaked";
    EXPECT_TRUE(sinMemoria);
    EXPECT_EQ(memory::refused - fallidas, fallos) << "the load went on after the first failed allocation";
    EXPECT_EQ(ids(c), std::vector<int>{99});
    EXPECT_THAT(brokenRules(c), testing::IsEmpty());
}

// Each allocation of a load failing in turn, and every one after it.
TEST_F(CargaSinMemoria, EveryAllocationOfALoadMayBeTheOneThatFails)
{
    const std::string fichero = path("muestra.bin");
    writeFile(fichero, dataFile(richSample()).str());
    tCompany c;
    memory::allocations = 0;
    memory::counting = true;
    ASSERT_TRUE(c.cargar(fichero));
    memory::counting = false;
    const std::size_t total = memory::allocations;
    ASSERT_GT(total, 5u);
    for (std::size_t k = 0; k < total; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(total) + " fails");
        cargaSinMemoria(fichero, {.permitidas = k});
    }
}

// What takes the memory in a file that is sound: the load fails the same way
// wherever the limit is reached, twenty times over without a leak.
TEST_F(CargaSinMemoria, ASoundFileTooLargeForTheMemoryLeft)
{
    const FlightRecord cola = knownFlight(0, true, 1, 1, {{3, 0, 1}}, {}, esperando(200000));
    const FlightRecord reservas = knownFlight(0, true, 1, 1, esperando(200000));
    const FlightRecord texto = knownFlight(0, false, 1, 1, {}).company(std::string(4 << 20, 'z'));
    struct Caso {
        const char* nombre;
        std::string bytes;
    };
    const Caso casos[] = {
        {"a waiting queue of 200000", entre(cola)},
        {"200000 reservations", entre(reservas)},
        {"a text of 4 MiB", entre(texto)},
        {"a seat map of 2000 x 2000", entre(knownFlight(0, false, 2000, 2000, {}))},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string fichero = path("grande.bin");
        writeFile(fichero, caso.bytes);
        const std::size_t necesarios = bytesDeCarga(fichero);
        for (int vez = 0; vez < 20; ++vez) {
            SCOPED_TRACE("load " + std::to_string(vez + 1));
            cargaSinMemoria(fichero, {.disponibles = necesarios / 2});
        }
    }
}

// The address space the process has mapped now, in bytes.
std::size_t espacioEnUso()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t paginas = 0;
    statm >> paginas;
    return paginas * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The real limit: a child process whose address space may grow 48 MiB loads a
// sound file that needs more. The load knows that limit, so it refuses the
// file before it allocates for it. Without the limit the load succeeds.
TEST_F(CargaSinMemoria, UnderALimitOnTheAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    const FlightRecord cola = knownFlight(0, true, 1, 1, {{3, 0, 1}}, {}, esperando(3000000));
    const std::string fichero = path("grande.bin");
    writeFile(fichero, entre(cola));
    const ChildEnd fin = inChild([&] {
        const rlimit limite{espacioEnUso() + (48u << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limite) != 0)
            return 2;
        cargaSinMemoria(fichero, {}, 0);
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(fin, exitedWith(0)) << "the child's failures are above; 2: the limit could not be set";
    tCompany c;
    EXPECT_TRUE(c.cargar(fichero));
    EXPECT_EQ(ids(c), (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
