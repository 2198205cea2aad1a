#pragma once

// What the data file suites share: a fresh folder for each test, what a
// target held before a save, the catalogue's rules after a load.

#include "model/Utcompany.h"
#include "testsupport/Catalogue.h"
#include "testsupport/CatalogueRules.h"
#include "testsupport/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder for each test, removed afterwards.
class ConCarpeta : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "zorvik-datafile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta = plantilla;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
    [[nodiscard]] std::string ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }

    std::filesystem::path carpeta;
};

// What a target holds before a save replaces it.
inline const std::string VIEJO = "los bytes del fichero anterior";

// The catalogue's rules after any load.
inline void comprobarReglas(tCompany& c)
{
    EXPECT_EQ(brokenRules(c), std::vector<std::string>{});
}

} // namespace testsupport
