#pragma once

#include "model/Utcompany.h"
#include "model/Utvuelo.h"
#include "testsupport/Reglas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace prueba {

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
    // Writes bytes to a file of the folder and loads it into c.
    bool cargarBytes(tCompany& c, const std::string& bytes)
    {
        const std::string fichero = ruta("entrada.bin");
        std::ofstream out(fichero, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        return c.cargar(fichero);
    }
    // Everything the folder holds, by name: shows leftover temporary files.
    [[nodiscard]] std::set<std::string> contenido() const
    {
        std::set<std::string> nombres;
        for (const auto& e : std::filesystem::directory_iterator(carpeta))
            nombres.insert(e.path().filename().string());
        return nombres;
    }

    std::filesystem::path carpeta;
};

// The identifiers the catalogue holds, in its order.
inline std::vector<int> ids(tCompany& c)
{
    std::vector<int> v;
    for (int i = 0; i < c.numVuelos(); ++i)
        v.push_back(c.vueloEn(static_cast<unsigned>(i))->getId());
    return v;
}

// The catalogue's rules after any load.
inline void comprobarReglas(tCompany& c)
{
    EXPECT_EQ(reglasRotas(c), std::vector<std::string>{});
}

} // namespace prueba
