// The open data file on its own: the file it expects at the name is the one
// last read whole or written there, so its save answers cambiado once anyone
// else has put a file there since, and a load that fails expects nothing new.
#include "model/Utcompany.h"
#include "model/Utficheroabierto.h"
#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class FicheroAbierto : public testsupport::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(c.insertarVuelo(false, "Madrid", "Roma", tHora(9, 5), tHora(2, 30), "Zorvik", 7, 80));
    }
    // Another writer's save: a new file renamed over the name.
    void otroGuarda(const std::string& bytes) const
    {
        const std::string aparte = path("aparte.bin");
        testsupport::writeFile(aparte, bytes);
        std::filesystem::rename(aparte, nombre);
    }

    const std::string nombre = path("vuelos.bin");
    tCompany c;
};

TEST_F(FicheroAbierto, ASaveAsksAfterAnotherWritersSaveAndSustituirWritesOverIt)
{
    tFicheroAbierto fichero;
    ASSERT_EQ(fichero.guardar(c, nombre), ResultadoGuardado::guardado) << "nothing expected yet";
    EXPECT_FALSE(fichero.vieneDeCarga());
    EXPECT_EQ(fichero.guardar(c, nombre), ResultadoGuardado::guardado) << "its own file is the one expected";

    otroGuarda(testsupport::dataFile({}).str());
    EXPECT_EQ(fichero.guardar(c, nombre), ResultadoGuardado::cambiado);
    EXPECT_EQ(testsupport::readFile(nombre), testsupport::dataFile({}).str())
        << "the other writer's file was written over";
    ASSERT_EQ(fichero.sustituir(c, nombre), ResultadoGuardado::guardado);
    EXPECT_EQ(fichero.guardar(c, nombre), ResultadoGuardado::guardado) << "sustituir's file is the one expected now";

    fichero.olvidar();
    otroGuarda(testsupport::dataFile({}).str());
    EXPECT_EQ(fichero.guardar(c, nombre), ResultadoGuardado::guardado) << "a name chosen anew expects nothing";
}

TEST_F(FicheroAbierto, OnlyALoadReadWholeIsTheFileExpected)
{
    tFicheroAbierto fichero;
    ASSERT_EQ(fichero.guardar(c, nombre), ResultadoGuardado::guardado);
    tCompany leida;
    ASSERT_TRUE(fichero.cargar(leida, nombre));
    EXPECT_TRUE(fichero.vieneDeCarga());
    EXPECT_EQ(testsupport::ids(leida), std::vector<int>{7});

    // A damaged file at another name: the file expected stays the one read.
    const std::string danado = path("danado.bin");
    testsupport::writeFile(danado, testsupport::dataFile({}, 1).str());
    tCompany otra;
    EXPECT_FALSE(fichero.cargar(otra, danado));
    EXPECT_TRUE(fichero.vieneDeCarga());
    EXPECT_EQ(fichero.guardar(c, nombre), ResultadoGuardado::guardado) << "the failed load changed what is expected";
    EXPECT_FALSE(fichero.vieneDeCarga()) << "the file expected was written, not read";
}

} // namespace
