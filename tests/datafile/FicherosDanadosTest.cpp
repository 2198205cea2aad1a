// Loading damaged and hostile files (model/Utcompany.h's leerCatalogo, over
// datafile/Ubinario.h's checked reads): the reader stops at the first failed
// read, never trusts a count, and leaves a catalogue that keeps its rules.
// The files are test support's (testsupport/DamagedFiles.h), which the GUI
// monkey and the fuzz target's seeds load too.

#include "testsupport/Catalogue.h"
#include "testsupport/CatalogueRules.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DamagedFiles.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Samples.h"
#include "testsupport/TempFolderTest.h"

#include "model/Utcompany.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// Loads the file's bytes into c and checks what the file says of the load:
// its answer, the catalogue's rules after it, the flights kept.
void cargaComoDice(tCompany& c, const SampleFile& fichero)
{
    EXPECT_EQ(loadBytes(c, fichero.bytes), fichero.loads);
    EXPECT_THAT(brokenRules(c), testing::IsEmpty());
    EXPECT_EQ(ids(c), fichero.kept);
}

// Every prefix of a good file: the flights whose records were read to the
// end are kept, in order; nothing else, and the load says it failed.
TEST(FicherosDanados, FileCutAtEveryByteKeepsTheFlightsReadCompletely)
{
    const std::vector<FlightRecord> vuelos = richSample();
    const std::string completo = dataFile(vuelos).str();
    std::size_t fin = 4; // where the last record ends
    for (const auto& v : vuelos)
        fin += v.bytes().size();
    ASSERT_EQ(fin, completo.size());

    for (std::size_t corte = 0; corte < completo.size(); ++corte) {
        const SampleFile cortado = cutAt(vuelos, corte);
        SCOPED_TRACE(cortado.what);
        ASSERT_EQ(cortado.bytes, completo.substr(0, corte));
        tCompany c;
        ASSERT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
        EXPECT_FALSE(loadBytes(c, cortado.bytes));
        EXPECT_THAT(brokenRules(c), testing::IsEmpty());
        EXPECT_EQ(ids(c), cortado.kept);
    }
    tCompany c;
    EXPECT_TRUE(loadBytes(c, completo));
    EXPECT_EQ(ids(c), (std::vector<int>{5, 10, 15, 20}));
}

// A saved file ends with its last flight: a count damaged downward, or
// anything after the flights, makes a damaged file, whose flights read whole
// stay as after any damage. What the file announces, exactly, loads.
TEST(FicherosDanados, BytesAfterTheLastFlightAreDamage)
{
    for (const SampleFile& fichero : filesAgainstTheirCount()) {
        SCOPED_TRACE(fichero.what);
        tCompany c;
        ASSERT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
        cargaComoDice(c, fichero);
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
TEST(FicherosDanados, HugeCountsFailFastInLittleMemory)
{
    for (const SampleFile& fichero : filesWithHugeCounts()) {
        SCOPED_TRACE(fichero.what);
        EXPECT_FALSE(fichero.loads);
        tCompany c;
        cargaComoDice(c, fichero);
        const long kib = crecimientoMemoriaKiB([&] {
            tCompany otra;
            (void)loadBytes(otra, fichero.bytes);
        });
        EXPECT_GE(kib, 0);
        EXPECT_LT(kib, 16 * 1024) << "the load grew the memory by " << kib << " KiB";
    }
}

// A matrix whose one size is 0 has no cells to hold, whatever the other says.
TEST(FicherosDanados, MatrixWithoutCellsNeedsNoBytes)
{
    FlightRecord v;
    v.filas = UINT_MAX;
    v.columnas = 0;
    tCompany c;
    EXPECT_TRUE(loadBytes(c, dataFile({v}).str()));
    ASSERT_EQ(c.numVuelos(), 1);
    EXPECT_EQ(c.vueloEn(0)->getAvion()->getAsientos()->getFilas(), UINT_MAX);
}

TEST(FicherosDanados, MoreThanAHundredFlightsKeepsTheFirstHundred)
{
    for (const SampleFile& fichero : filesOverAHundredFlights()) {
        SCOPED_TRACE(fichero.what);
        EXPECT_FALSE(fichero.loads);
        tCompany c;
        cargaComoDice(c, fichero);
        EXPECT_EQ(c.numVuelos(), MAX_VUELOS);
    }
}

TEST(FicherosDanados, NegativeFlightCountIsAFailedLoad)
{
    tCompany c;
    ASSERT_TRUE(c.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
    EXPECT_FALSE(loadBytes(c, dataFile({FlightRecord{}}, -1).str()));
    EXPECT_EQ(c.numVuelos(), 0);
}

// Every file of the shared set, sound or damaged, loads as it says, from a
// stream and by its name alike: its answer, the catalogue's rules, the
// flights kept.
using FicherosDanadosEnFichero = TempFolderTest;

TEST_F(FicherosDanadosEnFichero, EverySampleFileLoadsAsItSaysFromAStreamAndByName)
{
    for (const SampleFile& fichero : sampleFiles()) {
        SCOPED_TRACE(fichero.what + " (" + fichero.file + ")");
        tCompany porFlujo;
        ASSERT_TRUE(porFlujo.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
        cargaComoDice(porFlujo, fichero);

        writeFile(path(fichero.file), fichero.bytes);
        tCompany porNombre;
        ASSERT_TRUE(porNombre.insertarVuelo(false, "X", "Y", tHora(1, 0), tHora(1, 0), "Z", 99, 1));
        EXPECT_EQ(porNombre.cargar(path(fichero.file)), fichero.loads);
        EXPECT_THAT(brokenRules(porNombre), testing::IsEmpty());
        EXPECT_EQ(ids(porNombre), fichero.kept);
    }
}

} // namespace
