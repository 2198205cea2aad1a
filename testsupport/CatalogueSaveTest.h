#pragma once

// A GoogleTest fixture for the tests of the catalogue's save: a temporary
// folder, a catalogue of about 40 KB loaded from a data file there (more than
// any file size limit of those tests lets through), and a save of it in a
// child process, so that the restrictions a test needs (a user, a limit)
// never reach the test process itself.

#include "model/Utcompany.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class CatalogueSaveTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::vector<FlightRecord> flights;
        for (int i = 0; i < 40; ++i)
            flights.push_back(flight(i).lowCost(i % 2 != 0).company(std::string(1000, 'c')));
        writeFile(path("fuente.bin"), dataFile(flights).str());
        ASSERT_TRUE(catalogue.cargar(path("fuente.bin")));
        std::filesystem::remove(path("fuente.bin"));
    }

    // Saves the catalogue at name in a child process, after prepare has set
    // up the child's own restrictions. The child exits with 0 for a save, 1
    // for a refusal and 2 when prepare failed.
    ChildEnd saveInChild(const std::string& name, const std::function<bool()>& prepare)
    {
        return inChild([&] {
            if (!prepare())
                return 2;
            return catalogue.guardar(name) ? 0 : 1;
        });
    }

    tCompany catalogue;
};

} // namespace testsupport
