// What loading a seat map costs: one block of cells, not one allocation per
// row. Every allocation of the program is counted, so this suite runs on its
// own.

#include "testsupport/DataFileBytes.h"
#include "testsupport/Memory.h"
#include "testsupport/Samples.h"
#include "testsupport/TempFolderTest.h"

#include "model/Utavion.h"
#include "model/Utcompany.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

using namespace testsupport;
using MemoriaMapa = TempFolderTest;

// A flight of 10^6 rows of one seat: about 1 MB of cells, which a map
// allocated row by row would take in a million allocations.
TEST_F(MemoriaMapa, LoadingAMillionRowMapTakesAHandfulOfAllocations)
{
    constexpr std::uint32_t FILAS = 1000000;
    writeFile(path("mapa.bin"), dataFile({knownFlight(1, false, FILAS, 1, {})}).str());

    tCompany c;
    memory::counting = true;
    const bool cargado = c.cargar(path("mapa.bin"));
    memory::counting = false;
    ASSERT_TRUE(cargado);
    ASSERT_EQ(c.numVuelos(), 1);
    EXPECT_EQ(c.vueloEn(0)->getAvion()->getAsientos()->getFilas(), FILAS);

    EXPECT_LE(memory::allocations, 20u);
    EXPECT_GE(memory::bytes, std::size_t{FILAS});
    EXPECT_LE(memory::bytes, std::size_t{FILAS} + 200 * 1024) << "about the cells and the read buffer";
}

} // namespace
