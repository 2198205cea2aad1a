// The checked save (datafile/Ufichero.h's escribirFicheroComprobado with a
// file expected): it first looks at its target, replaces the file it
// expects, or a file that is gone, and leaves any other writer's file as it
// found it; what a load or a save says of a file is what the next save finds.

#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/ReplaceFile.h"
#include "testsupport/TempFolderTest.h"

#include "datafile/Ufichero.h"
#include "datafile/UficheroOpciones.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

const std::string NUESTRO = "los vuelos de esta copia";
const std::string AJENO = "lo que guardó otra copia del programa";
const std::string CARGADO = "el fichero que se cargó";

ResultadoGuardado guardarComprobando(const std::string& nombre, const std::optional<IdentidadFichero>& esperada,
                                     IdentidadFichero& escrita, const OpcionesGuardado& opciones = {})
{
    return saveChecked(nombre, NUESTRO, esperada, escrita, opciones);
}

const char* nombreDe(ResultadoGuardado r)
{
    switch (r) {
    case ResultadoGuardado::guardado: return "saved";
    case ResultadoGuardado::fallido: return "failed";
    case ResultadoGuardado::cambiado: return "changed";
    case ResultadoGuardado::ocupado: return "held by another program";
    }
    return "?";
}

class GuardadoComprobado : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        destino = path("v.bin");
    }
    std::string destino;
};

// What a load or a save says of a file is what the next save finds there, so
// a file nobody else touched is replaced without a word, save after save,
// through a link as well.
TEST_F(GuardadoComprobado, TheFileLastReadOrWrittenIsReplaced)
{
    std::filesystem::create_directory(folder() / "real");
    std::filesystem::create_symlink(folder() / "real" / "v.bin", folder() / "enlace.bin");
    for (const std::string& nombre : {destino, path("enlace.bin")}) {
        SCOPED_TRACE(nombre);
        IdentidadFichero escrita;
        ASSERT_STREQ(nombreDe(guardarComprobando(nombre, std::nullopt, escrita)), "saved");
        EXPECT_EQ(loadedIdentity(nombre), escrita) << "the file written is the one a load reads";
        for (int vez = 0; vez < 3; ++vez) {
            const IdentidadFichero antes = escrita;
            EXPECT_STREQ(nombreDe(guardarComprobando(nombre, antes, escrita)), "saved");
            EXPECT_NE(escrita, antes) << "each save is another file";
        }
        const std::optional<IdentidadFichero> cargada = loadedIdentity(nombre);
        ASSERT_TRUE(cargada.has_value());
        EXPECT_STREQ(nombreDe(guardarComprobando(nombre, cargada, escrita)), "saved");
        EXPECT_EQ(readFile(nombre), NUESTRO);
    }
    EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"v.bin", "real", "enlace.bin"}));
}

// Another writer acts at any step of the save, up to its look at the target:
// the save answers cambiado and leaves that writer's file, byte for byte, and
// nothing else, unless the file is simply gone, or only its permissions
// changed.
TEST_F(GuardadoComprobado, AnotherWritersChangeAtAnyStepIsSeen)
{
    const auto otroGuardado = [this](const std::string& bytes) {
        writeFile(path("otro"), bytes);
        ASSERT_EQ(::rename(path("otro").c_str(), destino.c_str()), 0);
    };
    struct Cambio {
        const char* nombre;
        std::function<void()> hacer;
        ResultadoGuardado resultado;
        std::string queda; // what the file holds after the save
    };
    const Cambio cambios[] = {
        {"another save renamed over it", [&] { otroGuardado(AJENO); }, ResultadoGuardado::cambiado, AJENO},
        {"an identical copy renamed over it", [&] { otroGuardado(readFile(destino)); }, ResultadoGuardado::cambiado,
         CARGADO},
        {"rewritten in place", [&] { writeFile(destino, AJENO); }, ResultadoGuardado::cambiado, AJENO},
        {"truncated", [&] { ASSERT_EQ(::truncate(destino.c_str(), 0), 0); }, ResultadoGuardado::cambiado, ""},
        {"touched, its bytes as they were", [&] { ASSERT_TRUE(makeOld(destino, std::chrono::hours(1))); },
         ResultadoGuardado::cambiado, CARGADO},
        {"removed and saved again",
         [&] {
             ASSERT_EQ(::unlink(destino.c_str()), 0);
             otroGuardado(AJENO);
         },
         ResultadoGuardado::cambiado, AJENO},
        {"removed", [&] { ASSERT_EQ(::unlink(destino.c_str()), 0); }, ResultadoGuardado::guardado, NUESTRO},
        {"its permissions changed", [&] { ASSERT_EQ(::chmod(destino.c_str(), 0640), 0); }, ResultadoGuardado::guardado,
         NUESTRO},
    };
    // The new file is named only after the look, so the last step before it
    // is the lock's, which another writer does not take.
    const PasoGuardado pasos[] = {PasoGuardado::creado, PasoGuardado::escrito, PasoGuardado::sincronizado,
                                  PasoGuardado::comprobando};
    for (const TemporaryKind& modo : TEMPORARY_KINDS) {
        for (const Cambio& cambio : cambios) {
            for (const PasoGuardado paso : pasos) {
                SCOPED_TRACE(std::string(modo.name) + ", " + cambio.nombre + " at step " +
                             std::to_string(static_cast<int>(paso)));
                std::filesystem::remove(destino);
                writeFile(destino, CARGADO);
                const std::optional<IdentidadFichero> esperada = loadedIdentity(destino);
                ASSERT_TRUE(esperada.has_value());
                const OpcionesGuardado opciones{modo.unnamed, [&](PasoGuardado p) {
                                                    if (p == paso)
                                                        cambio.hacer();
                                                }};
                IdentidadFichero escrita;
                EXPECT_STREQ(nombreDe(guardarComprobando(destino, esperada, escrita, opciones)),
                             nombreDe(cambio.resultado));
                EXPECT_EQ(readFile(destino), cambio.queda);
                if (cambio.resultado == ResultadoGuardado::guardado) {
                    EXPECT_EQ(loadedIdentity(destino), escrita);
                }
                EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
            }
        }
    }
}

// With nothing expected there is nothing to compare: the save replaces
// whatever the name holds, as replaceFile does.
TEST_F(GuardadoComprobado, NothingExpectedReplacesWhateverIsThere)
{
    writeFile(destino, AJENO);
    IdentidadFichero escrita;
    EXPECT_STREQ(nombreDe(guardarComprobando(destino, std::nullopt, escrita)), "saved");
    EXPECT_EQ(readFile(destino), NUESTRO);
}

// A save that fails is a failure, not a change, whatever was expected.
TEST_F(GuardadoComprobado, AFailedSaveIsNoChange)
{
    IdentidadFichero escrita;
    EXPECT_STREQ(nombreDe(guardarComprobando(path("no-existe/v.bin"), IdentidadFichero{}, escrita)), "failed");
}

// A folder or a FIFO in the target's place is no longer the file expected;
// with nothing expected, the save cannot replace it and fails.
TEST_F(GuardadoComprobado, AnythingButAFileInItsPlaceIsAChange)
{
    std::filesystem::create_directory(path("carpeta.bin"));
    ASSERT_EQ(::mkfifo(path("fifo.bin").c_str(), 0600), 0);
    for (const char* nombre : {"carpeta.bin", "fifo.bin"}) {
        SCOPED_TRACE(nombre);
        IdentidadFichero escrita;
        EXPECT_STREQ(nombreDe(guardarComprobando(path(nombre), IdentidadFichero{}, escrita)), "changed");
        EXPECT_STREQ(nombreDe(guardarComprobando(path(nombre), std::nullopt, escrita)), "failed");
    }
    EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"carpeta.bin", "fifo.bin"}));
}

} // namespace
