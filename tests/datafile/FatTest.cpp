// FAT through FUSE (fusefat): a name is one file however its letters' case
// is spelt, and the system numbers a file anew whenever it reads it back.

#include "testsupport/CheckedMount.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/ReplaceFile.h"
#include "testsupport/TempFolderTest.h"

#include "datafile/Ufichero.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

bool escribirBytes(std::ostream& f, const std::string& bytes)
{
    return f.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).good();
}

class Fat : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fat.emplace(folder(), Mount::Kind::fatThroughFuse);
        if (!fat->mounted())
            GTEST_SKIP() << fat->failure();
    }
    void TearDown() override
    {
        fat.reset();
        TempFolderTest::TearDown();
    }
    [[nodiscard]] std::string enFat(const std::string& nombre) const { return (fat->path() / nombre).string(); }

    std::optional<CheckedMount> fat;
};

// The repro of a target opened under one spelling while the folder lists it
// under another, old enough to pass for a leftover: the save replaces it,
// and nothing else is there.
TEST_F(Fat, TheTargetIsNeverTakenForALeftoverHoweverItsNameIsSpelt)
{
    const std::string listado = ".zorvik4-AbCdEfGhIjKlMnOpQrStUvWx.tmp";
    const std::string abierto = ".zorvik4-abcdefghijklmnopqrstuvwx.tmp";
    writeFile(enFat(listado), "PRECIOUS");
    ASSERT_TRUE(makeOld(enFat(listado), std::chrono::minutes(10)));
    ASSERT_EQ(readFile(enFat(abierto)), "PRECIOUS") << "this FAT tells case apart: the test proves nothing";
    // A run of its own: the clean-up looks at a folder once per run.
    const ChildEnd fin = inChild(
        [&] { return replaceFile(enFat(abierto), [](std::ostream& f) { return escribirBytes(f, "nuevo"); }) ? 0 : 1; });
    EXPECT_EQ(fin, exitedWith(0)) << "the save failed";
    EXPECT_EQ(readFile(enFat(abierto)), "nuevo");
    EXPECT_EQ(entriesOf(fat->path()).size(), 1u);
}

// Mounted again, the file system has forgotten every file and numbers them
// anew: the file written is still the file expected, and a file put in its
// place is still seen.
TEST_F(Fat, AFileTheSystemReadsAgainIsStillTheSameFile)
{
    const std::string destino = enFat("v.bin");
    const auto guardar = [&](const std::optional<IdentidadFichero>& esperada, IdentidadFichero& escrita,
                             const std::string& bytes) {
        return escribirFicheroComprobado(
            destino, esperada, [&bytes](std::ostream& f) { return escribirBytes(f, bytes); }, escrita);
    };
    IdentidadFichero escrita;
    ASSERT_EQ(guardar(std::nullopt, escrita, "primero"), ResultadoGuardado::guardado);
    writeFile(enFat("otro.bin"), "otro");
    ASSERT_TRUE(fat->remount()) << fat->failure();
    // Met first this time, the other file takes the number v.bin had.
    struct stat otro = {};
    ASSERT_EQ(::stat(enFat("otro.bin").c_str(), &otro), 0);
    IdentidadFichero leida;
    const auto nadaQueLeer = [](std::istream&) { return true; };
    ASSERT_TRUE(leerFicheroRegular(destino, nadaQueLeer, leida));
    EXPECT_EQ(leida, escrita);
    ASSERT_EQ(guardar(leida, escrita, "segundo"), ResultadoGuardado::guardado) << "asked though nothing changed";

    ASSERT_TRUE(fat->remount()) << fat->failure();
    // Another copy's save, which expects nothing, made as the program makes
    // it: Debian 13's fusefat refuses a bare rename onto a file that nobody
    // holds open.
    IdentidadFichero otra;
    ASSERT_EQ(guardar(std::nullopt, otra, "lo que guardó otra copia"), ResultadoGuardado::guardado);
    IdentidadFichero nueva;
    EXPECT_EQ(guardar(escrita, nueva, "tercero"), ResultadoGuardado::cambiado);
    EXPECT_EQ(readFile(destino), "lo que guardó otra copia");
}

} // namespace
