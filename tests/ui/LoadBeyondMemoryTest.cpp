// Cargar of a sound file the program cannot hold, in a memory cgroup as
// desktops and services run programs: the window stays, says only that the
// file could not be loaded, and keeps its flights, its file name and
// Guardar; without the look at memory, the system would end the program.
#include "testsupport/MainWindowFixture.h"

#include "testsupport/Catalogue.h"
#include "testsupport/MemoryCgroup.h"

namespace {

using namespace testsupport;

class LoadBeyondMemoryTest : public MainWindowFixture {};

TEST_F(LoadBeyondMemoryTest, ALoadBeyondTheCgroupsMemoryIsRefusedAndTheWindowStays)
{
    const std::string current = path("actual.bin");
    dialogs.chooseFile(current);
    choose(main->GuardarComo1);
    addFlight(4);
    addFlight(6, true);
    // One low-cost flight with 400 million waiting bookings: 3.6 GB of file,
    // about 13 GB in memory.
    const std::string name = path("grande.bin");
    ASSERT_TRUE(writeSparse(name, withQueues({400000000})));
    MemoryCgroup cgroup(512u << 20);
    if (!cgroup.failure().empty())
        GTEST_SKIP() << cgroup.failure();
    ASSERT_TRUE(cgroup.enter());
    dialogs.clearShown();
    dialogs.chooseFile(name);
    choose(main->Cargar1);
    cgroup.leave();

    EXPECT_EQ(dialogs.shown(),
              (std::vector<Shown>{kOpenDialog, Shown::message("Error. No se pudo cargar el fichero " + name + ".")}));
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(ids(catalogue()), (std::vector<int>{4, 6}));
    EXPECT_EQ(main->getNombreFichero(), AnsiString(current));
    EXPECT_TRUE(main->Guardar1->Enabled);
}

} // namespace
