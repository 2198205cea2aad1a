// A save replaces the file whole or not at all (datafile/Ufichero.h's
// escribirFicheroComprobado, through the catalogue's guardar and as bytes):
// a save refused, failing half-way, killed at any moment or in a folder that
// only grows leaves the old file byte for byte and nothing beside it but what
// a later run's clean-up takes; two copies saving one file both succeed, and
// the file is always one of their contents whole. What the new file keeps of
// the old is in HerenciaTest, the leftovers in RestosTest, links in
// EnlacesTest.

#include "testsupport/CatalogueSaveTest.h"
#include "testsupport/CheckedMount.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Folders.h"
#include "testsupport/Nobody.h"
#include "testsupport/ReplaceFile.h"

#include "datafile/UficheroOpciones.h"
#include "datafile/Urestos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class Guardado : public CatalogueSaveTest {};

TEST_F(Guardado, TargetThatCannotBeWrittenIsRefused)
{
    writeFile(path("fichero"), OLD_BYTES);
    std::filesystem::create_directory(folder() / "carpeta.bin");
    struct Caso {
        const char* nombre;
        std::string ruta;
    };
    const Caso casos[] = {
        {"a folder that does not exist", path("no-existe/v.bin")},
        {"a folder that is a file", path("fichero/v.bin")},
        {"a target that is a folder", path("carpeta.bin")},
        {"a name with a NUL byte", path("fichero") + std::string(1, '\0') + "x"},
        {"an empty name", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_FALSE(catalogue.guardar(caso.ruta));
        EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"fichero", "carpeta.bin"}));
        EXPECT_EQ(readFile(path("fichero")), OLD_BYTES) << "the old file changed";
    }
    EXPECT_FALSE(catalogue.guardar("/dev/null")) << "a device is never replaced";
}

// A file the user may not write is not replaced, although the folder would
// allow a rename over it. Root may write anything, so the save runs as nobody.
TEST_F(Guardado, FileTheUserMayNotWriteIsLeftAlone)
{
    const bool root = ::geteuid() == 0;
    ::chmod(folder().c_str(), 0777);
    struct Caso {
        const char* nombre;
        mode_t modo;
    };
    for (const Caso& caso : {Caso{"read-only", 0444}, Caso{"another user's", 0644}}) {
        SCOPED_TRACE(caso.nombre);
        if (caso.modo == 0644 && !root)
            continue; // only root can make a file that belongs to someone else
        writeFile(path("v.bin"), OLD_BYTES);
        ::chmod(path("v.bin").c_str(), caso.modo);
        EXPECT_EQ(saveInChild(path("v.bin"), [root] { return !root || becomeNobody(); }), exitedWith(1));
        EXPECT_EQ(readFile(path("v.bin")), OLD_BYTES) << "the old file changed";
        EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
        std::filesystem::remove(path("v.bin"));
    }
}

// A disk that fills up half-way, by the file size limit: writes past it fail.
TEST_F(Guardado, WriteFailingHalfWayKeepsTheOldFile)
{
    writeFile(path("v.bin"), OLD_BYTES);
    const ChildEnd fin = saveInChild(path("v.bin"), [] {
        std::signal(SIGXFSZ, SIG_IGN); // a failed write instead of a killed process
        const rlimit limite{10000, 10000};
        return ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    });
    EXPECT_EQ(fin, exitedWith(1));
    EXPECT_EQ(readFile(path("v.bin")), OLD_BYTES) << "the old file changed";
    EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
}

// A real full disk: a tiny in-memory file system, where the system allows
// mounting one.
TEST_F(Guardado, FullDiskKeepsTheOldFile)
{
    CheckedMount disco(folder(), Mount::Kind::tmpfs, 16);
    if (!disco.mounted())
        GTEST_SKIP() << disco.failure();
    const std::string destino = (disco.path() / "v.bin").string();
    writeFile(destino, OLD_BYTES);
    EXPECT_FALSE(catalogue.guardar(destino));
    EXPECT_EQ(readFile(destino), OLD_BYTES) << "the old file changed";
    EXPECT_EQ(entriesOf(disco.path()), std::set<std::string>{"v.bin"});
}

// Two copies of the program saving one file over and over: every save
// succeeds, the file is always one of the two complete contents, and it
// keeps its private mode.
TEST_F(Guardado, TwoProcessesSavingOneFileAllSucceed)
{
    if (!std::filesystem::is_directory("/dev/shm"))
        GTEST_SKIP() << "no /dev/shm here";
    const TempFolder carpeta("/dev/shm");
    ASSERT_FALSE(carpeta.path().empty());
    const std::filesystem::path& enMemoria = carpeta.path();
    const std::string destino = (enMemoria / "v.bin").string();
    constexpr int GUARDADOS = 2000;
    constexpr std::size_t TAMANO = 40000;
    for (const TemporaryKind& modo : TEMPORARY_KINDS) {
        SCOPED_TRACE(modo.name);
        writeFile(destino, OLD_BYTES);
        ::chmod(destino.c_str(), 0600);
        // Each exits with the number of its saves that failed, left a partial
        // file or changed the mode, up to 100.
        pid_t hijos[2] = {};
        for (int i = 0; i < 2; ++i)
            hijos[i] = startChild([&, i] {
                const std::string propio(TAMANO, i == 0 ? 'a' : 'b');
                int fallos = 0;
                for (int n = 0; n < GUARDADOS; ++n) {
                    struct stat datos = {};
                    const std::string queda = replaceFile(destino, propio, {modo.unnamed, {}}) ? readFile(destino) : "";
                    const bool entero = queda.size() == TAMANO &&
                        std::all_of(queda.begin(), queda.end(), [&queda](char c) { return c == queda[0]; });
                    if (!entero || ::stat(destino.c_str(), &datos) != 0 || (datos.st_mode & 07777) != 0600)
                        ++fallos;
                }
                return std::min(fallos, 100);
            });
        for (const pid_t hijo : hijos)
            EXPECT_EQ(waitForChild(hijo), exitedWith(0))
                << "saves that failed, left a partial file or changed the mode";
        EXPECT_EQ(entriesOf(enMemoria), std::set<std::string>{"v.bin"}) << "a temporary file stayed";
    }
}

// A save killed at any moment, then one more save by a later run: the target
// is whole, old or new, and the folder holds nothing else but, where a name
// existed before the kill, that name's file, which a later run's clean-up
// takes once it is a minute old.
TEST_F(Guardado, SaveKilledAtAnyMomentLeavesOnlyTheDataFile)
{
    const std::string grande(8 << 20, 'g');
    enum Momento { alCrear, aMitad, trasEscribir, trasSincronizar, trasNombrar, trasRenombrar };
    struct Caso {
        const char* nombre;
        Momento momento;
        PasoGuardado paso;
    };
    const Caso casos[] = {
        {"after creating", alCrear, PasoGuardado::creado},
        {"half-way through writing", aMitad, PasoGuardado::creado},
        {"after writing", trasEscribir, PasoGuardado::escrito},
        {"after syncing", trasSincronizar, PasoGuardado::sincronizado},
        {"after naming", trasNombrar, PasoGuardado::nombrado},
        {"after renaming", trasRenombrar, PasoGuardado::renombrado},
    };
    const std::string destino = path("v.bin");
    // Which whole content the target holds, by name: megabytes say nothing.
    const auto cual = [&grande](const std::string& bytes) {
        return bytes == grande ? "new" : bytes == OLD_BYTES ? "old" : "neither: a partial or foreign file";
    };
    const bool sinNombre = hasUnnamedFiles(folder());
    for (const TemporaryKind& modo : TEMPORARY_KINDS) {
        if (modo.unnamed && !sinNombre)
            continue;
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(modo.name) + ", killed " + caso.nombre);
            writeFile(destino, OLD_BYTES);
            const ChildEnd fin = inChild([&] {
                OpcionesGuardado opciones{modo.unnamed, [&caso](PasoGuardado p) {
                                              if (p == caso.paso && caso.momento != aMitad)
                                                  ::raise(SIGKILL);
                                          }};
                const bool ok = replaceFile(
                    destino,
                    [&](std::ostream& f) {
                        f.write(grande.data(), static_cast<std::streamsize>(grande.size() / 2));
                        if (caso.momento == aMitad)
                            ::raise(SIGKILL);
                        f.write(grande.data(), static_cast<std::streamsize>(grande.size() / 2));
                        return f.good();
                    },
                    opciones);
                return ok ? 0 : 1;
            });
            ASSERT_EQ(fin, killedBy(SIGKILL));
            EXPECT_STREQ(cual(readFile(destino)), caso.momento == trasRenombrar ? "new" : "old");

            ASSERT_TRUE(replaceFileInNewRun(destino, OLD_BYTES, {modo.unnamed, {}}));
            std::set<std::string> restos = entriesOf(folder());
            restos.erase("v.bin");
            const bool hayNombre = !modo.unnamed || caso.momento == trasNombrar;
            if (!hayNombre || caso.momento == trasRenombrar) {
                EXPECT_EQ(restos, std::set<std::string>{});
            }
            EXPECT_LE(restos.size(), 1u);
            for (const std::string& resto : restos) {
                EXPECT_TRUE(esNombreTemporal(resto)) << resto;
                ASSERT_TRUE(makeOld(path(resto))) << resto;
            }
            ASSERT_TRUE(replaceFileInNewRun(destino, OLD_BYTES, {modo.unnamed, {}}));
            EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"}) << "an old leftover stayed";
        }
    }
    if (!sinNombre)
        GTEST_SKIP() << "the test folder's file system has no unnamed files: only the named temporary file was tried";
}

// In a folder that only grows (chattr +a) a new file could not replace the
// target, nor go again once named: a save over a file there fails before
// writing anything, and only a brand-new name, which needs no removal, is
// written, as an unnamed file linked under that name.
TEST_F(Guardado, AppendOnlyFolderTakesOnlyABrandNewName)
{
    const std::filesystem::path soloCrece = folder() / "solo-crece";
    std::filesystem::create_directory(soloCrece);
    const std::string destino = (soloCrece / "v.bin").string();
    writeFile(destino, OLD_BYTES);
    const int fd = ::open(soloCrece.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int banderas = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &banderas) != 0 ||
        (banderas |= FS_APPEND_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &banderas)) != 0) {
        ::close(fd);
        GTEST_SKIP() << "cannot make a folder append-only here (it takes root and a file system such as ext4)";
    }
    for (const TemporaryKind& modo : TEMPORARY_KINDS)
        for (int intento = 0; intento < 3; ++intento)
            EXPECT_FALSE(replaceFile(destino, std::string(100000, 'n'), {modo.unnamed, {}})) << modo.name;
    const bool nuevoSinNombre = replaceFile((soloCrece / "nuevo.bin").string(), "nuevo", {true, {}});
    const bool nuevoConNombre = replaceFile((soloCrece / "otro.bin").string(), "otro", {false, {}});
    const std::set<std::string> quedan = entriesOf(soloCrece);
    const std::string queda = readFile(destino);
    const std::string nuevo = readFile((soloCrece / "nuevo.bin").string());
    banderas &= ~FS_APPEND_FL;
    ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &banderas), 0);
    ::close(fd);
    EXPECT_EQ(queda, OLD_BYTES) << "the old file changed";
    EXPECT_TRUE(nuevoSinNombre) << "a brand-new name was refused";
    EXPECT_EQ(nuevo, "nuevo");
    EXPECT_FALSE(nuevoConNombre) << "a named temporary file would stay for good";
    EXPECT_EQ(quedan, (std::set<std::string>{"v.bin", "nuevo.bin"})) << "a save left a file nothing can remove";
}

} // namespace
