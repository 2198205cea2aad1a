// What a save answers is what happened, and what a save cut short leaves:
// a step the system says failed although it ran (a network file system that
// lost its reply) is answered by what the target holds after it, and the
// new file is named only after the look, right before its rename, or never
// when the target is new.

#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/ReplaceFile.h"
#include "testsupport/TempFolderTest.h"

#include "datafile/UficheroOpciones.h"
#include "datafile/Urestos.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace testsupport;

// Its own name: the suites are compiled several files as one.
namespace respuesta {
namespace {

const std::string NUEVO = "los vuelos nuevos";

ResultadoGuardado guardar(const std::string& nombre, const std::optional<IdentidadFichero>& esperada,
                          IdentidadFichero& escrita, const OpcionesGuardado& opciones = {})
{
    return saveChecked(nombre, NUEVO, esperada, escrita, opciones);
}

class RespuestaGuardado : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        destino = path("v.bin");
    }
    // The target as before each case: the old file, or nothing.
    void preparar(bool existe)
    {
        std::filesystem::remove(destino);
        if (existe)
            writeFile(destino, OLD_BYTES);
    }
    std::string destino;
};

// Each step that can be performed and still be reported failed: only a
// rename (or, for a new target, the link under its name) that happened makes
// the target the new file, and then the save answers guardado, so that the
// next save expects that file; otherwise fallido, the target as it was, and
// nothing left beside it.
TEST_F(RespuestaGuardado, AStepTheSystemSaysFailedIsAnsweredByWhatTheTargetHolds)
{
    struct Paso {
        const char* nombre;
        PasoGuardado paso;
    };
    const Paso pasos[] = {{"writing", PasoGuardado::escrito},
                          {"syncing", PasoGuardado::sincronizado},
                          {"naming", PasoGuardado::nombrado},
                          {"renaming", PasoGuardado::renombrado}};
    for (const TemporaryKind& modo : TEMPORARY_KINDS) {
        for (const bool existe : {true, false}) {
            for (const Paso& paso : pasos) {
                SCOPED_TRACE(std::string(modo.name) + (existe ? ", over a file, " : ", a new file, ") + paso.nombre +
                             " reported failed");
                preparar(existe);
                const std::optional<IdentidadFichero> esperada = loadedIdentity(destino);
                const OpcionesGuardado opciones{modo.unnamed, {}, [&paso](PasoGuardado p) { return p == paso.paso; }};
                IdentidadFichero escrita;
                const ResultadoGuardado resultado = guardar(destino, esperada, escrita, opciones);
                // A new target is never named: nothing there can fail.
                const bool hecho =
                    paso.paso == PasoGuardado::renombrado || (!existe && paso.paso == PasoGuardado::nombrado);
                if (hecho) {
                    EXPECT_EQ(resultado, ResultadoGuardado::guardado);
                    EXPECT_EQ(readFile(destino), NUEVO);
                    EXPECT_EQ(loadedIdentity(destino), escrita);
                    IdentidadFichero otra;
                    EXPECT_EQ(guardar(destino, escrita, otra), ResultadoGuardado::guardado)
                        << "the next save took its own file for another writer's";
                } else {
                    EXPECT_EQ(resultado, ResultadoGuardado::fallido);
                    EXPECT_EQ(readFile(destino), existe ? OLD_BYTES : "");
                }
                EXPECT_EQ(entriesOf(folder()),
                          (existe || hecho ? std::set<std::string>{"v.bin"} : std::set<std::string>{}));
            }
        }
    }
}

// The steps a save goes through, and whether a temporary name is in the
// folder after each: an unnamed new file gets its name after the look, just
// before the rename, and a new target takes its name straight away.
TEST_F(RespuestaGuardado, TheNewFileIsNamedOnlyRightBeforeItsRename)
{
    if (!hasUnnamedFiles(folder()))
        GTEST_SKIP() << "the test folder's file system has no unnamed files";
    using P = PasoGuardado;
    struct Caso {
        const char* nombre;
        bool existe;
        std::vector<std::pair<P, bool>> pasos; // each step, and whether a temporary name was there after it
    };
    const Caso casos[] = {
        {"over a file",
         true,
         {{P::creado, false},
          {P::escrito, false},
          {P::sincronizado, false},
          {P::comprobando, false},
          {P::nombrado, true},
          {P::renombrado, false}}},
        {"a new file",
         false,
         {{P::creado, false},
          {P::escrito, false},
          {P::sincronizado, false},
          {P::comprobando, false},
          {P::renombrado, false}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        preparar(caso.existe);
        std::vector<std::pair<P, bool>> vistos;
        const OpcionesGuardado opciones{true, [&](P paso) {
                                            bool temporal = false;
                                            for (const std::string& nombre : entriesOf(folder()))
                                                temporal = temporal || esNombreTemporal(nombre);
                                            vistos.emplace_back(paso, temporal);
                                        }};
        IdentidadFichero escrita;
        EXPECT_EQ(guardar(destino, loadedIdentity(destino), escrita, opciones), ResultadoGuardado::guardado);
        EXPECT_EQ(vistos, caso.pasos);
    }
}

// Killed after any step before the one that names it, an unnamed new file
// leaves nothing: the target is as it was, or still missing, and the folder
// holds nothing else.
TEST_F(RespuestaGuardado, ASaveKilledBeforeNamingLeavesNothing)
{
    if (!hasUnnamedFiles(folder()))
        GTEST_SKIP() << "the test folder's file system has no unnamed files";
    for (const bool existe : {true, false}) {
        for (const PasoGuardado paso :
             {PasoGuardado::creado, PasoGuardado::escrito, PasoGuardado::sincronizado, PasoGuardado::comprobando}) {
            SCOPED_TRACE(std::string(existe ? "over a file" : "a new file") + ", killed after step " +
                         std::to_string(static_cast<int>(paso)));
            preparar(existe);
            const ChildEnd fin = inChild([&] {
                IdentidadFichero escrita;
                const OpcionesGuardado opciones{true, [paso](PasoGuardado p) {
                                                    if (p == paso)
                                                        ::raise(SIGKILL);
                                                }};
                return guardar(destino, std::nullopt, escrita, opciones) == ResultadoGuardado::guardado ? 0 : 1;
            });
            ASSERT_EQ(fin, killedBy(SIGKILL));
            EXPECT_EQ(entriesOf(folder()), (existe ? std::set<std::string>{"v.bin"} : std::set<std::string>{}));
            EXPECT_EQ(readFile(destino), existe ? OLD_BYTES : "");
        }
    }
}

} // namespace
} // namespace respuesta
