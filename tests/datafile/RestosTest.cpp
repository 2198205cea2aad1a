// What a save cut short leaves, and which of it a later save removes
// (datafile/Urestos.h): only its own old leftovers, a hidden file named as
// saves name theirs, of this user or of the user root saved for, with one
// link, not locked and not written for a minute; never a name an operator
// chose, however alike, nor a target whose own name has a leftover's shape.

#include "testsupport/CatalogueSaveTest.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Folders.h"
#include "testsupport/Nobody.h"
#include "testsupport/ReplaceFile.h"

#include "datafile/UficheroOpciones.h"
#include "datafile/Urestos.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// A save that writes bytes and is killed right after paso, in a child process.
void guardarYMorir(const std::string& nombre, const std::string& bytes, bool sinNombre, PasoGuardado paso)
{
    const ChildEnd fin = inChild([&] {
        return replaceFile(nombre, bytes,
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

class Restos : public CatalogueSaveTest {};

// A save removes nothing but what a save cut short left behind: a hidden file
// named as saves name theirs, of this user, with one link, not locked and not
// written for a minute. Names an operator chose, however alike, stay byte for
// byte, and so does anything that fails one of those conditions.
TEST_F(Restos, SaveRemovesOnlyItsOwnOldLeftovers)
{
    const std::string largo(230, 'n');
    const auto resto = [](char letra) { return ".zorvik4-" + std::string(24, letra) + ".tmp"; };
    const auto envejecerAqui = [this](const std::string& nombre) { ASSERT_TRUE(makeOld(path(nombre))) << nombre; };
    std::set<std::string> operador = {"vuelos.bin.tmp-copia1", "data.bin.tmp-backup", "v.bin.tmp-AbC123",
                                      largo.substr(0, 200) + ".tmp-q1W2e3", largo + "x",
                                      // one letter short, a wrong end, not hidden
                                      ".zorvik4-" + std::string(23, 'a') + ".tmp", resto('b') + "~",
                                      resto('c').substr(1),
                                      // its own name, but not its own file or not old
                                      resto('f'), resto('l')};
    for (const std::string& nombre : operador) {
        writeFile(path(nombre), "del operador: " + nombre);
        if (nombre != resto('f'))
            envejecerAqui(nombre);
    }
    // Second names of other files.
    writeFile(path("otro"), "otro fichero");
    for (const std::string& nombre : {std::string("v.bin.tmp-enlace"), resto('h')}) {
        ASSERT_EQ(::link(path("otro").c_str(), path(nombre).c_str()), 0);
        operador.insert(nombre);
    }
    envejecerAqui("otro");
    const int usado = ::open(path(resto('l')).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(usado, LOCK_EX), 0);
    std::set<std::string> otros = {"otro", "destino", resto('d'), resto('s')};
    writeFile(path("destino"), OLD_BYTES);
    std::filesystem::create_directory(folder() / resto('d'));
    std::filesystem::create_symlink(folder() / "destino", folder() / resto('s'));
    ASSERT_EQ(::mkfifo(path(resto('p')).c_str(), 0600), 0);
    otros.insert(resto('p'));
    envejecerAqui(resto('d'));
    envejecerAqui(resto('s'));
    envejecerAqui(resto('p'));
    if (::geteuid() == 0) {
        writeFile(path(resto('u')), OLD_BYTES);
        ASSERT_EQ(::chown(path(resto('u')).c_str(), NOBODY, NOBODY_GROUP), 0);
        envejecerAqui(resto('u'));
        otros.insert(resto('u'));
    }
    for (const char letra : {'r', 'R', '7'}) {
        writeFile(path(resto(letra)), OLD_BYTES);
        envejecerAqui(resto(letra));
    }

    for (const std::string& destino :
         {std::string("vuelos.bin"), std::string("data.bin"), std::string("v.bin"), largo}) {
        SCOPED_TRACE(destino.substr(0, 20));
        ASSERT_TRUE(catalogue.guardar(path(destino)));
        ASSERT_TRUE(catalogue.guardar(path(destino)));
        otros.insert(destino);
    }
    ::close(usado);
    std::set<std::string> quedan = otros;
    quedan.insert(operador.begin(), operador.end());
    EXPECT_EQ(entriesOf(folder()), quedan) << "only the three old leftovers go";
    for (const std::string& nombre : operador) {
        SCOPED_TRACE(nombre.substr(0, 40));
        const bool enlace = nombre == "v.bin.tmp-enlace" || nombre == resto('h');
        EXPECT_EQ(readFile(path(nombre)), enlace ? "otro fichero" : "del operador: " + nombre);
    }
    EXPECT_EQ(readFile(path("destino")), OLD_BYTES) << "a link was followed";
}

// Root saving a user's file hands the new file to that user before it has a
// name. Killed then, it leaves a file of that user, which a later run's
// clean-up still knows for its own; a file of that user with the same shape
// of name that the program did not leave there stays.
TEST_F(Restos, LeftoverOfAFileRootSavedForAUserIsCleanedUp)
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

        ASSERT_TRUE(replaceFileInNewRun(destino, OLD_BYTES, {caso.sinNombre, {}}));
        EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"v.bin", ajeno})) << "the leftover stayed";
        ASSERT_EQ(::stat(destino.c_str(), &datos), 0);
        EXPECT_EQ(datos.st_uid, NOBODY);
        EXPECT_LT(::getxattr(destino.c_str(), MARCA_RESTO, nullptr, 0), 0) << "the saved file keeps the mark";
    }
    EXPECT_EQ(readFile(path(ajeno)), "del usuario");
}

// A target whose own name has the shape of a leftover's, old enough to be
// one, is never taken for one: a save that fails leaves it as it was.
TEST_F(Restos, TargetNamedLikeALeftoverIsNeverCleanedUp)
{
    const std::string nombre = ".zorvik4-ABCDEFGHIJKLMNOPQRSTUVWX.tmp";
    const std::string destino = path(nombre);
    for (const TemporaryKind& modo : TEMPORARY_KINDS) {
        SCOPED_TRACE(modo.name);
        writeFile(destino, OLD_BYTES);
        ASSERT_TRUE(makeOld(destino));
        const ChildEnd fin = inChild([&] {
            const bool ok = replaceFile(destino, [](std::ostream&) { return false; }, {modo.unnamed, {}});
            return ok ? 0 : 1;
        });
        EXPECT_EQ(fin, exitedWith(1)) << "the failed save reported success";
        EXPECT_EQ(entriesOf(folder()), std::set<std::string>{nombre});
        EXPECT_EQ(readFile(destino), OLD_BYTES) << "the old file changed";
        ASSERT_TRUE(replaceFileInNewRun(destino, "nuevo", {modo.unnamed, {}}));
        EXPECT_EQ(readFile(destino), "nuevo");
    }
}

} // namespace
