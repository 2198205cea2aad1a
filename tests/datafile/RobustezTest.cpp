// Loading damaged and hostile files: the reader stops at the first failed
// read, never trusts a count, and leaves a catalogue that keeps its rules.

#include "testsupport/Catalogue.h"
#include "testsupport/CatalogueRules.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Samples.h"

#include "model/Utcompany.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// 0 to 99: what a hundred flights numbered from 0 leave.
std::vector<int> ids100()
{
    std::vector<int> v(MAX_VUELOS);
    for (int i = 0; i < MAX_VUELOS; ++i)
        v[static_cast<std::size_t>(i)] = i;
    return v;
}

// Every prefix of a good file: the flights whose records were read to the
// end are kept, in order; nothing else, and the load says it failed.
TEST(Robustez, FileCutAtEveryByteKeepsTheFlightsReadCompletely)
{
    const std::vector<FlightRecord> vuelos = richSample();
    const std::string completo = dataFile(vuelos).str();
    std::vector<std::size_t> finales; // where each record ends
    std::size_t fin = 4;
    for (const auto& v : vuelos)
        finales.push_back(fin += v.bytes().size());
    ASSERT_EQ(fin, completo.size());

    for (std::size_t corte = 0; corte < completo.size(); ++corte) {
        SCOPED_TRACE("cut at byte " + std::to_string(corte));
        tCompany c;
        ASSERT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
        EXPECT_FALSE(loadBytes(c, completo.substr(0, corte)));
        EXPECT_THAT(brokenRules(c), testing::IsEmpty());
        std::vector<int> esperados;
        for (std::size_t k = 0; k < vuelos.size() && finales[k] <= corte; ++k)
            esperados.push_back(vuelos[k].id);
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(ids(c), esperados);
    }
    tCompany c;
    EXPECT_TRUE(loadBytes(c, completo));
    EXPECT_EQ(ids(c), (std::vector<int>{5, 10, 15, 20}));
}

// A saved file ends with its last flight: a count damaged downward, or
// anything after the flights, makes a damaged file, whose flights read whole
// stay as after any damage. What the file announces, exactly, loads.
TEST(Robustez, BytesAfterTheLastFlightAreDamage)
{
    const std::vector<FlightRecord> vuelos = richSample();
    const std::string completo = dataFile(vuelos).str();
    std::vector<FlightRecord> cien(MAX_VUELOS + 1);
    for (int i = 0; i <= MAX_VUELOS; ++i)
        cien[static_cast<std::size_t>(i)] = flight(i);
    struct Caso {
        const char* nombre;
        std::string bytes;
        bool cargado;
        std::vector<int> quedan;
    };
    const std::vector<Caso> casos = {
        {"two flights, counted as one", dataFile({vuelos[0], vuelos[1]}, 1).str(), false, {vuelos[0].id}},
        {"flights, counted as none", dataFile(vuelos, 0).str(), false, {}},
        {"one zero byte after the last flight", completo + std::string(1, '\0'), false, {5, 10, 15, 20}},
        {"a kilobyte after the last flight", completo + std::string(1024, 'x'), false, {5, 10, 15, 20}},
        {"a byte after an empty catalogue", dataFile({}).str() + "x", false, {}},
        {"a hundred and one flights, counted as a hundred", dataFile(cien, MAX_VUELOS).str(), false, ids100()},
        {"the flights, exactly", completo, true, {5, 10, 15, 20}},
        {"an empty catalogue, exactly", dataFile({}).str(), true, {}},
        {"a hundred flights, exactly", dataFile({cien.begin(), cien.end() - 1}).str(), true, ids100()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        tCompany c;
        ASSERT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
        EXPECT_EQ(loadBytes(c, caso.bytes), caso.cargado);
        EXPECT_THAT(brokenRules(c), testing::IsEmpty());
        EXPECT_EQ(ids(c), caso.quedan);
    }
}

// How much the resident memory grows while accion runs, in KiB; -1 when it
// could not be measured. Measured in a child process, so that what one case
// allocates does not hide another's.
long crecimientoMemoriaKiB(const std::function<void()>& accion)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return -1;
    const pid_t hijo = startChild([&] {
        ::close(tubo[0]);
        rusage antes{};
        ::getrusage(RUSAGE_SELF, &antes);
        accion();
        rusage despues{};
        ::getrusage(RUSAGE_SELF, &despues);
        const long crecimiento = despues.ru_maxrss - antes.ru_maxrss;
        return ::write(tubo[1], &crecimiento, sizeof crecimiento) == sizeof crecimiento ? 0 : 1;
    });
    ::close(tubo[1]);
    long crecimiento = -1;
    if (::read(tubo[0], &crecimiento, sizeof crecimiento) != sizeof crecimiento)
        crecimiento = -1;
    ::close(tubo[0]);
    return waitForChild(hijo) == exitedWith(0) ? crecimiento : -1;
}

// Counts and lengths that the rest of the file cannot meet are refused before
// anything is allocated for them: the load fails at once, in little memory,
// keeping the flights read before.
TEST(Robustez, HugeCountsFailFastInLittleMemory)
{
    const FlightRecord bueno = flight(1);
    const std::string cabeza = dataFile({bueno}, 2).str(); // one good record, then the hostile one
    auto registroHasta = [](const FlightRecord& v, std::size_t bytes) { return v.bytes().str().substr(0, bytes); };

    const FlightRecord v = flight(2).lowCost();
    const std::size_t antesDeTextos = 25;
    const std::size_t antesDeMatriz = v.bytes().size() - 4 - 4 - 1 - 4 - 4; // before rows and columns
    const std::size_t antesDeReservas = v.bytes().size() - 8;
    const std::size_t antesDeEspera = v.bytes().size() - 4;

    struct Caso {
        const char* nombre;
        std::string bytes;
        std::vector<int> quedan;
    };
    const std::vector<Caso> casos = {
        {"2^31 - 1 flights announced", dataFile({bueno}, INT_MAX).str(), {1}},
        {"2^31 read as a negative count", Bytes().u32(0x80000000u).str(), {}},
        {"a text of 2^31 - 1 bytes",
         cabeza + registroHasta(v, antesDeTextos) + Bytes().i32(INT_MAX).str() + std::string(64, 'x'),
         {1}},
        {"a 65536 x 65536 seat matrix",
         cabeza + registroHasta(v, antesDeMatriz) + Bytes().u32(65536).u32(65536).str() + std::string(64, '\1'),
         {1}},
        {"a 2^32 - 1 x 2^32 - 1 seat matrix",
         cabeza + registroHasta(v, antesDeMatriz) + Bytes().u32(UINT_MAX).u32(UINT_MAX).str(),
         {1}},
        {"2^32 - 1 reservations",
         cabeza + registroHasta(v, antesDeReservas) + Bytes().u32(UINT_MAX).str() + std::string(90, '\0'),
         {1}},
        {"2^32 - 1 waiting reservations",
         cabeza + registroHasta(v, antesDeEspera) + Bytes().u32(UINT_MAX).str() + std::string(90, '\0'),
         {1}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        tCompany c;
        EXPECT_FALSE(loadBytes(c, caso.bytes));
        EXPECT_THAT(brokenRules(c), testing::IsEmpty());
        EXPECT_EQ(ids(c), caso.quedan);
        const long kib = crecimientoMemoriaKiB([&] {
            tCompany otra;
            (void)loadBytes(otra, caso.bytes);
        });
        EXPECT_GE(kib, 0);
        EXPECT_LT(kib, 16 * 1024) << "the load grew the memory by " << kib << " KiB";
    }
}

// A matrix whose one size is 0 has no cells to hold, whatever the other says.
TEST(Robustez, MatrixWithoutCellsNeedsNoBytes)
{
    FlightRecord v;
    v.filas = UINT_MAX;
    v.columnas = 0;
    tCompany c;
    EXPECT_TRUE(loadBytes(c, dataFile({v}).str()));
    ASSERT_EQ(c.numVuelos(), 1);
    EXPECT_EQ(c.vueloEn(0)->getAvion()->getAsientos()->getFilas(), UINT_MAX);
}

TEST(Robustez, MoreThanAHundredFlightsKeepsTheFirstHundred)
{
    struct Caso {
        const char* nombre;
        std::vector<int> idsEnFichero;
        int primero, ultimo; // of what is kept
    };
    std::vector<int> ascendentes;
    std::vector<int> descendentes;
    for (int i = 1; i <= 102; ++i) {
        ascendentes.push_back(i);
        descendentes.push_back(103 - i);
    }
    std::vector<int> conRepetido = ascendentes;
    conRepetido.insert(conRepetido.begin() + 1, 1); // record 2 repeats record 1
    for (const Caso& caso : {Caso{"ascending", ascendentes, 1, 100}, Caso{"descending", descendentes, 3, 102},
                             Caso{"a repeated identifier is skipped", conRepetido, 1, 100}}) {
        SCOPED_TRACE(caso.nombre);
        std::vector<FlightRecord> vuelos;
        for (int id : caso.idsEnFichero)
            vuelos.push_back(flight(id));
        tCompany c;
        EXPECT_FALSE(loadBytes(c, dataFile(vuelos).str()));
        EXPECT_THAT(brokenRules(c), testing::IsEmpty());
        ASSERT_EQ(c.numVuelos(), MAX_VUELOS);
        EXPECT_EQ(c.vueloEn(0)->getId(), caso.primero);
        EXPECT_EQ(c.vueloEn(MAX_VUELOS - 1)->getId(), caso.ultimo);
    }
}

TEST(Robustez, NegativeFlightCountIsAFailedLoad)
{
    tCompany c;
    ASSERT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
    EXPECT_FALSE(loadBytes(c, dataFile({FlightRecord{}}, -1).str()));
    EXPECT_EQ(c.numVuelos(), 0);
}

} // namespace
