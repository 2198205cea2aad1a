// Cargar when memory runs out, through the main window's real menu action.
// Every allocation of the program goes through the test's own operator new,
// so this suite runs on its own.
#include "testsupport/MainWindowFixture.h"

#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Memory.h"
#include "testsupport/Samples.h"

namespace {

using namespace testsupport;

// A sound file: flight 1, then flight 2 that needs tens of MiB, then flight 3.
std::string soundButLarge(bool longText)
{
    FlightRecord large = knownFlight(2, true, 1, 1, {});
    if (longText)
        large.compania = std::string(16 << 20, 'z');
    else
        large.espera.assign(300000, LocatorRecord{2, 1, 2});
    return dataFile({knownFlight(1, false, 1, 1, {}), large, knownFlight(3, false, 1, 1, {})}).str();
}

// The file may be sound, so the operator is told the load failed and is
// offered nothing; flights, name and Guardar stay as they were. The memory
// is short only while the file is read, so that the box itself can be shown.
class LoadOutOfMemoryTest : public MainWindowFixture {};

TEST_F(LoadOutOfMemoryTest, ALoadThatRunsOutOfMemoryIsAnOrdinaryFailedLoad)
{
    const std::string current = path("actual.bin");
    dialogs.chooseFile(current);
    choose(main->GuardarComo1);
    addFlight(4);
    addFlight(6, true);
    for (const bool longText : {false, true}) {
        SCOPED_TRACE(longText ? "a text of 16 MiB" : "a waiting queue of 300000");
        const std::string name = path("grande.bin");
        writeFile(name, soundButLarge(longText));
        dialogs.clearShown();
        dialogs.chooseFile(name);
        memory::available = 4 << 20;
        memory::failOnce = true;
        choose(main->Cargar1);
        memory::available = SIZE_MAX;
        memory::failOnce = false;

        EXPECT_EQ(dialogs.shown(),
                  (std::vector<Shown>{kOpenDialog,
                                      Shown::message("Error. No se pudo cargar el "
                                                     "fichero " +
                                                     name + ".")}));
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(ids(catalogue()), (std::vector<int>{4, 6}));
        EXPECT_EQ(main->getNombreFichero(), AnsiString(current));
        EXPECT_TRUE(main->Guardar1->Enabled);
    }
}

} // namespace
