// What a load may still take of the machine's memory (datafile/Umemoria.h):
// read from the system's files and every memory cgroup above the process,
// counted over a whole load, and a sound file that the process cannot hold
// refused before anything is allocated for it, under a real memory cgroup,
// where otherwise the system would end the process.

#include "testsupport/Catalogue.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/MemoryCgroup.h"
#include "testsupport/TempFolderTest.h"

#include "datafile/Umemoria.h"
#include "model/Utcompany.h"
#include "model/Utlocalizador.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace testsupport;

namespace {

constexpr std::uint64_t MIB = std::uint64_t{1} << 20;
constexpr std::uint64_t GIB = std::uint64_t{1} << 30;

// A tree of /proc and cgroup files, by path below the tree's root.
using Arbol = std::map<std::string, std::string>;

const std::string MEMINFO_8G =
    "MemTotal:       16384000 kB\nMemFree:         1000000 kB\nMemAvailable:    8388608 kB\n";
const std::string MONTAJE_V2 = "30 1 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
const std::string MONTAJE_V1 = "40 36 0:36 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n";
const std::string HIBRIDO = "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";

// Every tree has the system's 8 GiB available and a small process.
std::uint64_t disponibleEn(const std::filesystem::path& raiz, Arbol arbol)
{
    arbol.try_emplace("proc/meminfo", MEMINFO_8G);
    arbol.try_emplace("proc/self/statm", "25000 4000 3000 100 0 9000 0\n");
    for (const auto& [ruta, texto] : arbol) {
        std::filesystem::create_directories((raiz / ruta).parent_path());
        std::ofstream(raiz / ruta) << texto;
    }
    return memoriaDisponible(raiz.string());
}

TEST(MemoriaDisponible, TheLeastOfWhatTheSystemAndEveryCgroupAboveLeave)
{
    struct Caso {
        const char* nombre;
        Arbol arbol;
        std::uint64_t esperado;
    };
    const Caso casos[] = {
        {"no cgroup with a memory limit: the system's MemAvailable",
         {{"proc/self/cgroup", "0::/a\n"}, {"proc/self/mountinfo", MONTAJE_V2}},
         8 * GIB},
        {"v2: the limit less what is used, the inactive file cache counted as free",
         {{"proc/self/cgroup", "0::/a/b\n"},
          {"proc/self/mountinfo", MONTAJE_V2},
          {"sys/fs/cgroup/a/b/memory.max", "3221225472\n"},
          {"sys/fs/cgroup/a/b/memory.current", "1073741824\n"},
          {"sys/fs/cgroup/a/b/memory.stat", "anon 1\nfile 900000000\ninactive_file 536870912\nactive_file 5\n"},
          {"sys/fs/cgroup/a/memory.max", "max\n"},
          {"sys/fs/cgroup/a/memory.current", "1073741824\n"}},
         2 * GIB + GIB / 2},
        {"v2: a tighter limit further up",
         {{"proc/self/cgroup", "0::/a/b\n"},
          {"proc/self/mountinfo", MONTAJE_V2},
          {"sys/fs/cgroup/a/b/memory.max", "max\n"},
          {"sys/fs/cgroup/a/b/memory.current", "100\n"},
          {"sys/fs/cgroup/a/memory.max", "2147483648\n"},
          {"sys/fs/cgroup/a/memory.current", "1610612736\n"}},
         GIB / 2},
        {"v2: already over its limit",
         {{"proc/self/cgroup", "0::/a\n"},
          {"proc/self/mountinfo", MONTAJE_V2},
          {"sys/fs/cgroup/a/memory.max", "1073741824\n"},
          {"sys/fs/cgroup/a/memory.current", "2147483648\n"}},
         0},
        {"v1: the memory hierarchy, its limit above the process's own cgroup",
         {{"proc/self/cgroup", "9:name=systemd:/\n4:memory:/api/x\n1:cpu:/\n0::/\n"},
          {"proc/self/mountinfo", MONTAJE_V1 + HIBRIDO},
          {"sys/fs/cgroup/memory/api/x/memory.limit_in_bytes", "9223372036854771712\n"},
          {"sys/fs/cgroup/memory/api/x/memory.usage_in_bytes", "100\n"},
          {"sys/fs/cgroup/memory/api/memory.limit_in_bytes", "3221225472\n"},
          {"sys/fs/cgroup/memory/api/memory.usage_in_bytes", "1073741824\n"},
          {"sys/fs/cgroup/memory/api/memory.stat", "inactive_file 1\ntotal_inactive_file 268435456\n"},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         2 * GIB + GIB / 4},
        {"a container's view: the mount shows the process's cgroup as its top",
         {{"proc/self/cgroup", "0::/docker/c1\n"},
          {"proc/self/mountinfo", "30 1 0:26 /docker/c1 /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"},
          {"sys/fs/cgroup/memory.max", "1073741824\n"},
          {"sys/fs/cgroup/memory.current", "0\n"}},
         GIB},
        {"a mount whose path has a space in it",
         {{"proc/self/cgroup", "0::/a\n"},
          {"proc/self/mountinfo", "30 1 0:26 / /sys/fs/cgroup\\040v2 rw - cgroup2 cgroup2 rw\n"},
          {"sys/fs/cgroup v2/a/memory.max", "536870912\n"},
          {"sys/fs/cgroup v2/a/memory.current", "0\n"}},
         GIB / 2},
        {"the system has less available than any cgroup leaves",
         {{"proc/meminfo", "MemAvailable:     524288 kB\n"},
          {"proc/self/cgroup", "0::/a\n"},
          {"proc/self/mountinfo", MONTAJE_V2},
          {"sys/fs/cgroup/a/memory.max", "3221225472\n"},
          {"sys/fs/cgroup/a/memory.current", "0\n"}},
         GIB / 2},
        {"a cgroup the mount does not show counts for nothing",
         {{"proc/self/cgroup", "0::/otro\n"},
          {"proc/self/mountinfo", "30 1 0:26 /docker/c1 /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"},
          {"sys/fs/cgroup/memory.max", "1\n"}},
         8 * GIB},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const TempFolder raiz;
        EXPECT_EQ(disponibleEn(raiz.path(), caso.arbol), caso.esperado);
    }
    const TempFolder vacia;
    EXPECT_EQ(memoriaDisponible((vacia.path() / "nada").string()), UINT64_MAX) << "what cannot be read sets no limit";
}

// The limits on the process itself: what its address space may still grow.
TEST(MemoriaDisponible, ALimitOnTheAddressSpaceCounts)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    const ChildEnd fin = inChild([] {
        std::ifstream statm("/proc/self/statm");
        std::uint64_t paginas = 0;
        statm >> paginas;
        const auto usado = paginas * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        const rlimit limite{usado + 200 * MIB, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limite) != 0)
            return 2;
        const std::uint64_t disponible = memoriaDisponible();
        return disponible <= 200 * MIB && disponible >= 150 * MIB ? 0 : 1;
    });
    EXPECT_EQ(fin, exitedWith(0)) << "1: the limit was not what memoriaDisponible answered; 2: it could not be set";
}

// A load's counts add up: small ones never look at the machine, and what
// would not fit is refused whether it comes at once or in parts.
TEST(PresupuestoMemoria, CountsWhatTheWholeLoadAnnounces)
{
    {
        const PresupuestoMemoria carga;
        for (int k = 0; k < 1000; ++k)
            reservarMemoria(1024, 1);
        EXPECT_EQ(carga.contados(), 1024000u);
        EXPECT_FALSE(carga.medido()) << "a load of a megabyte looked at the machine";
    }
    // Wide margins: what the machine has available moves between two looks.
    const std::uint64_t disponible = memoriaDisponible();
    ASSERT_GT(disponible, 64 * MIB);
    {
        const PresupuestoMemoria carga;
        reservarMemoria(disponible / 4, 1);
        EXPECT_TRUE(carga.medido());
        EXPECT_THROW(reservarMemoria(disponible, 1), std::bad_alloc) << "a quarter and a whole fit together";
        EXPECT_EQ(carga.contados(), disponible / 4) << "the refused count was counted";
        EXPECT_NO_THROW(reservarMemoria(1, 1));
        {
            const PresupuestoMemoria dentro;
            EXPECT_THROW(reservarMemoria(disponible, 1), std::bad_alloc) << "an inner budget started afresh";
        }
        EXPECT_THROW(reservarMemoria(UINT64_MAX / 2, 4), std::bad_alloc) << "bytes past 64 bits wrapped round";
    }
    EXPECT_THROW(reservarMemoria(2 * disponible, 1), std::bad_alloc) << "a count with no load around it went unchecked";
    EXPECT_NO_THROW(reservarMemoria(disponible / 4, 1)) << "the last count stayed counted";
}

// What a load counts for a reservation is what a long list of them takes
// from the allocator, page rounding of its chunks included (and the last
// chunk's rooms not used yet aside).
TEST(PresupuestoMemoria, ALongListTakesWhatALoadCountsForIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own accounts";
#endif
    constexpr std::uint32_t N = 1000000;
    ::malloc_trim(0);
    const struct mallinfo2 antes = ::mallinfo2();
    auto lista = std::make_unique<Lista<tLocalizador>>();
    for (std::uint32_t k = 0; k < N; ++k)
        lista->insertarFinal(tLocalizador(1, static_cast<int>(k), esperando));
    const struct mallinfo2 despues = ::mallinfo2();
    const double porElemento =
        static_cast<double>((despues.uordblks + despues.hblkhd) - (antes.uordblks + antes.hblkhd)) / N;
    const auto contado = static_cast<double>(Lista<tLocalizador>::bytesPorElemento());
    EXPECT_LE(porElemento, contado * 1.01) << "a load counts less than a list takes";
    EXPECT_GE(porElemento, contado * 0.9) << "the load counts far more than a list takes";
}

// Files a process in a cgroup of 256 MiB cannot hold, each sound and a few
// kilobytes on disk. Today's system would end the process loading any of
// them; the load refuses each before it allocates for it.
class CargaQueNoCabe : public TempFolderTest {};

// A flight whose one text or seat map is as large as the file holds.
std::vector<SparsePiece> conTextoDe(std::uint64_t n)
{
    const std::string bytes = flight(1).bytes().str();
    // kind, four times, id and price, then origin's and destination's empty
    // lengths: the company's length follows.
    constexpr std::size_t COMPANIA = 1 + 16 + 8 + 4 + 4;
    return {{dataFile({}, 1).str() + bytes.substr(0, COMPANIA) + Bytes().i32(static_cast<std::int32_t>(n)).str(), n},
            {bytes.substr(COMPANIA + 4)}};
}

std::vector<SparsePiece> conMapaDe(std::uint32_t filas, std::uint32_t columnas)
{
    std::string bytes = flight(1).seats(0, 0).bytes().str();
    // rows, columns and the reservations' count end a normal flight's record.
    bytes.resize(bytes.size() - 12);
    return {{dataFile({}, 1).str() + bytes + Bytes().u32(filas).u32(columnas).str(), std::uint64_t{filas} * columnas},
            {Bytes().u32(0).str()}};
}

TEST_F(CargaQueNoCabe, UnderAMemoryCgroupAFileTooLargeIsRefusedBeforeItIsRead)
{
    MemoryCgroup cgrupo(256 * MIB);
    if (!cgrupo.failure().empty())
        GTEST_SKIP() << cgrupo.failure();
    struct Caso {
        const char* nombre;
        std::vector<SparsePiece> trozos;
        bool cabe;
    };
    const Caso casos[] = {
        {"400 million waiting bookings (3.6 GB of file)", withQueues({400000000}), false},
        {"three queues of 3 million, each of which would fit alone", withQueues({3000000, 3000000, 3000000}), false},
        {"a company's name of 2 GB", conTextoDe(2000000000), false},
        {"a seat map of 60000 x 60000", conMapaDe(60000, 60000), false},
        {"a queue of a million", withQueues({1000000}), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string fichero = path("grande.bin");
        ASSERT_TRUE(writeSparse(fichero, caso.trozos));
        const ChildEnd fin = inChild([&] {
            if (!cgrupo.enter())
                return 3;
            if (memoriaDisponible() > 256 * MIB)
                return 4;
            tCompany c;
            EXPECT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
            bool cargado = false;
            bool sinMemoria = false;
            try {
                cargado = c.cargar(fichero);
            } catch (const std::bad_alloc&) {
                sinMemoria = true;
            }
            if (caso.cabe) {
                EXPECT_TRUE(cargado);
                EXPECT_EQ(c.numVuelos(), 1);
            } else {
                EXPECT_TRUE(sinMemoria);
                EXPECT_EQ(ids(c), std::vector<int>{99}) << "the catalogue changed";
            }
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
        EXPECT_EQ(fin, exitedWith(0))
            << "killed by signal 9: the system ended the process for its memory; 1: the "
               "checks above; 3: the cgroup would not take the process; 4: its limit went unseen";
    }
}

} // namespace
