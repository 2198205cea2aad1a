// A save against the program itself: a second copy saving the same file, a
// kill at any moment, a link to a file that does not exist yet; and against
// the folder it saves in: leftovers of another owner, a target named like a
// leftover, a folder that only grows.

#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/Nobody.h"
#include "testsupport/ReplaceFile.h"
#include "testsupport/TempFolderTest.h"

#include "datafile/UficheroOpciones.h"
#include "datafile/Urestos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace testsupport;

namespace {

bool guardarBytes(const std::string& nombre, const std::string& bytes, const OpcionesGuardado& opciones = {})
{
    return replaceFile(
        nombre,
        [&bytes](std::ostream& f) {
            f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return f.good();
        },
        opciones);
}

// Whether the folder's file system gives unnamed files.
bool tieneSinNombre(const std::filesystem::path& carpeta)
{
    const int fd = ::open(carpeta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A save as a later run of the program makes it: the clean-up looks at a
// folder once per run.
bool guardarEnOtraEjecucion(const std::string& nombre, const std::string& bytes, bool sinNombre)
{
    return inChild([&] { return guardarBytes(nombre, bytes, {sinNombre, {}}) ? 0 : 1; }) == exitedWith(0);
}

// A save that writes bytes and is killed right after paso, in a child process.
void guardarYMorir(const std::string& nombre, const std::string& bytes, bool sinNombre, PasoGuardado paso)
{
    const ChildEnd fin = inChild([&] {
        return guardarBytes(nombre, bytes,
                            {sinNombre,
                             [paso](PasoGuardado p) {
                                 if (p == paso)
                                     ::raise(SIGKILL);
                             }})
            ? 0
            : 1;
    });
    ASSERT_EQ(fin, killedBy(SIGKILL));
}

struct Modo {
    const char* nombre;
    bool sinNombre;
};
const Modo MODOS[] = {{"unnamed file", true}, {"named temporary file", false}};

class FicheroSeguro : public TempFolderTest {};

// A dangling link gets its file, as an editor would make it; the link stays.
TEST_F(FicheroSeguro, LinkToAMissingFileCreatesThatFile)
{
    std::filesystem::create_directory(folder() / "real");
    struct Caso {
        const char* nombre;
        std::filesystem::path apunta;
        std::string creado;
    };
    const Caso casos[] = {
        {"absolute", folder() / "real" / "a.bin", "real/a.bin"},
        {"relative", "real/r.bin", "real/r.bin"},
        {"through a second link", "enlace-2", "real/c.bin"},
    };
    std::filesystem::create_symlink("real/c.bin", folder() / "enlace-2");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::remove(folder() / "enlace");
        std::filesystem::create_symlink(caso.apunta, folder() / "enlace");
        ASSERT_TRUE(guardarBytes(path("enlace"), caso.nombre));
        EXPECT_TRUE(std::filesystem::is_symlink(folder() / "enlace"));
        EXPECT_EQ(readFile(path(caso.creado)), caso.nombre);
    }
    std::filesystem::create_symlink("bucle", folder() / "bucle");
    EXPECT_FALSE(guardarBytes(path("bucle"), OLD_BYTES)) << "a loop of links has no file at its end";
}

// Two copies of the program saving one file over and over: every save
// succeeds, the file is always one of the two complete contents, and it
// keeps its private mode.
TEST_F(FicheroSeguro, TwoProcessesSavingOneFileAllSucceed)
{
    if (!std::filesystem::is_directory("/dev/shm"))
        GTEST_SKIP() << "no /dev/shm here";
    const TempFolder carpeta("/dev/shm");
    ASSERT_FALSE(carpeta.path().empty());
    const std::filesystem::path& enMemoria = carpeta.path();
    const std::string destino = (enMemoria / "v.bin").string();
    constexpr int GUARDADOS = 2000;
    constexpr std::size_t TAMANO = 40000;
    for (const Modo& modo : MODOS) {
        SCOPED_TRACE(modo.nombre);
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
                    const std::string queda =
                        guardarBytes(destino, propio, {modo.sinNombre, {}}) ? readFile(destino) : "";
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
TEST_F(FicheroSeguro, SaveKilledAtAnyMomentLeavesOnlyTheDataFile)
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
    const bool sinNombre = tieneSinNombre(folder());
    for (const Modo& modo : MODOS) {
        if (modo.sinNombre && !sinNombre)
            continue;
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(modo.nombre) + ", killed " + caso.nombre);
            writeFile(destino, OLD_BYTES);
            const ChildEnd fin = inChild([&] {
                OpcionesGuardado opciones{modo.sinNombre, [&caso](PasoGuardado p) {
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

            ASSERT_TRUE(guardarEnOtraEjecucion(destino, OLD_BYTES, modo.sinNombre));
            std::set<std::string> restos = entriesOf(folder());
            restos.erase("v.bin");
            const bool hayNombre = !modo.sinNombre || caso.momento == trasNombrar;
            if (!hayNombre || caso.momento == trasRenombrar) {
                EXPECT_EQ(restos, std::set<std::string>{});
            }
            EXPECT_LE(restos.size(), 1u);
            for (const std::string& resto : restos) {
                EXPECT_TRUE(esNombreTemporal(resto)) << resto;
                ASSERT_TRUE(makeOld(path(resto))) << resto;
            }
            ASSERT_TRUE(guardarEnOtraEjecucion(destino, OLD_BYTES, modo.sinNombre));
            EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"}) << "an old leftover stayed";
        }
    }
    if (!sinNombre)
        GTEST_SKIP() << "the test folder's file system has no unnamed files: only the named temporary file was tried";
}

// Root saving a user's file hands the new file to that user before it has a
// name. Killed then, it leaves a file of that user, which a later run's
// clean-up still knows for its own; a file of that user with the same shape
// of name that the program did not leave there stays.
TEST_F(FicheroSeguro, LeftoverOfAFileRootSavedForAUserIsCleanedUp)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can save a file for another user";
    const std::string destino = path("v.bin");
    const std::string grande(1 << 20, 'g');
    // Marked as ours, but under another name: not a leftover of this program.
    const std::string ajeno = ".zorvik4-" + std::string(24, 'M') + ".tmp";
    const std::string marca = ".zorvik4-" + std::string(24, 'N') + ".tmp";
    writeFile(path(ajeno), "del usuario");
    ASSERT_EQ(::chown(path(ajeno).c_str(), NOBODY, NOBODY_GROUP), 0);
    if (::setxattr(path(ajeno).c_str(), MARCA_RESTO, marca.data(), marca.size(), 0) != 0)
        GTEST_SKIP() << "the test folder's file system keeps no trusted attributes";
    ASSERT_TRUE(makeOld(path(ajeno)));
    struct Caso {
        const char* nombre;
        bool sinNombre;
        PasoGuardado paso;
    };
    const Caso casos[] = {
        {"unnamed file, killed after naming", true, PasoGuardado::nombrado},
        {"named temporary file, killed after writing", false, PasoGuardado::escrito},
        {"named temporary file, killed after naming", false, PasoGuardado::nombrado},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        writeFile(destino, OLD_BYTES);
        ASSERT_EQ(::chown(destino.c_str(), NOBODY, NOBODY_GROUP), 0);
        guardarYMorir(destino, grande, caso.sinNombre, caso.paso);
        std::set<std::string> restos = entriesOf(folder());
        restos.erase("v.bin");
        restos.erase(ajeno);
        ASSERT_EQ(restos.size(), 1u);
        const std::string resto = path(*restos.begin());
        struct stat datos = {};
        ASSERT_EQ(::stat(resto.c_str(), &datos), 0);
        EXPECT_EQ(datos.st_uid, NOBODY) << "the new file was not handed over";
        ASSERT_TRUE(makeOld(resto));

        ASSERT_TRUE(guardarEnOtraEjecucion(destino, OLD_BYTES, caso.sinNombre));
        EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"v.bin", ajeno})) << "the leftover stayed";
        ASSERT_EQ(::stat(destino.c_str(), &datos), 0);
        EXPECT_EQ(datos.st_uid, NOBODY);
        EXPECT_LT(::getxattr(destino.c_str(), MARCA_RESTO, nullptr, 0), 0) << "the saved file keeps the mark";
    }
    EXPECT_EQ(readFile(path(ajeno)), "del usuario");
}

// A target whose own name has the shape of a leftover's, old enough to be
// one, is never taken for one: a save that fails leaves it as it was.
TEST_F(FicheroSeguro, TargetNamedLikeALeftoverIsNeverCleanedUp)
{
    const std::string nombre = ".zorvik4-ABCDEFGHIJKLMNOPQRSTUVWX.tmp";
    const std::string destino = path(nombre);
    for (const Modo& modo : MODOS) {
        SCOPED_TRACE(modo.nombre);
        writeFile(destino, OLD_BYTES);
        ASSERT_TRUE(makeOld(destino));
        const ChildEnd fin = inChild([&] {
            const bool ok = replaceFile(destino, [](std::ostream&) { return false; }, {modo.sinNombre, {}});
            return ok ? 0 : 1;
        });
        EXPECT_EQ(fin, exitedWith(1)) << "the failed save reported success";
        EXPECT_EQ(entriesOf(folder()), std::set<std::string>{nombre});
        EXPECT_EQ(readFile(destino), OLD_BYTES) << "the old file changed";
        ASSERT_TRUE(guardarEnOtraEjecucion(destino, "nuevo", modo.sinNombre));
        EXPECT_EQ(readFile(destino), "nuevo");
    }
}

// In a folder that only grows (chattr +a) a new file could not replace the
// target, nor go again once named: a save over a file there fails before
// writing anything, and only a brand-new name, which needs no removal, is
// written, as an unnamed file linked under that name.
TEST_F(FicheroSeguro, AppendOnlyFolderTakesOnlyABrandNewName)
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
    for (const Modo& modo : MODOS)
        for (int intento = 0; intento < 3; ++intento)
            EXPECT_FALSE(guardarBytes(destino, std::string(100000, 'n'), {modo.sinNombre, {}})) << modo.nombre;
    const bool nuevoSinNombre = guardarBytes((soloCrece / "nuevo.bin").string(), "nuevo", {true, {}});
    const bool nuevoConNombre = guardarBytes((soloCrece / "otro.bin").string(), "otro", {false, {}});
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
