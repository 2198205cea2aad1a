// A symbolic link at the target (datafile/Uenlaces.h): the save replaces the
// file it leads to and keeps the link, makes the file a dangling link names,
// and follows a link only where the system would (fs.protected_symlinks): in
// a sticky folder everybody may write, a link of another user that is not
// the folder's owner is refused, and the file it names stays as it was.

#include "testsupport/Catalogue.h"
#include "testsupport/CatalogueSaveTest.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/Nobody.h"
#include "testsupport/ReplaceFile.h"
#include "testsupport/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class Enlaces : public CatalogueSaveTest {};

// Saving through a symbolic link replaces the file it leads to with the
// catalogue; the link stays, and nothing is left beside either.
TEST_F(Enlaces, SymbolicLinkIsFollowed)
{
    std::filesystem::create_directory(folder() / "real");
    writeFile(path("real/v.bin"), OLD_BYTES);
    std::filesystem::create_symlink(folder() / "real" / "v.bin", folder() / "enlace.bin");
    ASSERT_TRUE(catalogue.guardar(path("enlace.bin")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder() / "enlace.bin"));
    EXPECT_EQ(std::optional(readFile(path("real/v.bin"))), savedBytes(catalogue));
    EXPECT_EQ(entriesOf(folder() / "real"), std::set<std::string>{"v.bin"});
    EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"real", "enlace.bin"}));
}

// A dangling link gets its file, as an editor would make it; the link stays.
TEST_F(Enlaces, LinkToAMissingFileCreatesThatFile)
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
        ASSERT_TRUE(replaceFile(path("enlace"), caso.nombre));
        EXPECT_TRUE(std::filesystem::is_symlink(folder() / "enlace"));
        EXPECT_EQ(readFile(path(caso.creado)), caso.nombre);
    }
    std::filesystem::create_symlink("bucle", folder() / "bucle");
    EXPECT_FALSE(replaceFile(path("bucle"), OLD_BYTES)) << "a loop of links has no file at its end";
}

const char* const PROTECCION = "/proc/sys/fs/protected_symlinks";

std::optional<int> leerProteccion()
{
    std::ifstream ajuste(PROTECCION);
    int valor = 0;
    if (!(ajuste >> valor))
        return std::nullopt;
    return valor;
}

bool fijarProteccion(int valor)
{
    std::ofstream ajuste(PROTECCION);
    return static_cast<bool>(ajuste << valor << '\n') && static_cast<bool>(ajuste.flush());
}

// A link made by root or, in a child process, by nobody.
bool enlazarComo(uid_t usuario, const std::string& apunta, const std::string& enlace)
{
    if (usuario != NOBODY)
        return ::symlink(apunta.c_str(), enlace.c_str()) == 0;
    return inChild([&] { return becomeNobody() && ::symlink(apunta.c_str(), enlace.c_str()) == 0 ? 0 : 1; }) ==
        exitedWith(0);
}

class EnlacesProtegidos : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can plant a link as another user";
        antes = leerProteccion();
        // The protection as Debian ships it, for the test's span, where the
        // machine has it off.
        if (antes == 0 && !fijarProteccion(1))
            GTEST_SKIP() << "fs.protected_symlinks is off here and cannot be switched on";
        ::chmod(folder().c_str(), 0755);
    }
    void TearDown() override
    {
        if (antes == 0)
            fijarProteccion(0);
        TempFolderTest::TearDown();
    }

    std::optional<int> antes;
};

TEST_F(EnlacesProtegidos, ALinkIsFollowedOnlyWhereTheSystemWouldFollowIt)
{
    const std::string secreto = path("secreto.bin");
    struct Caso {
        const char* nombre;
        uid_t carpetaDe; // the sticky folder's owner
        uid_t enlaceDe;  // who planted the link
        bool sigue;      // what the system does with the protection on
    };
    const Caso casos[] = {
        {"planted by another user", 0, NOBODY, false},
        {"the saver's own", 0, 0, true},
        {"the folder owner's", NOBODY, NOBODY, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::filesystem::path compartida = folder() / "compartida";
        std::filesystem::remove_all(compartida);
        std::filesystem::create_directory(compartida);
        ASSERT_EQ(::chown(compartida.c_str(), caso.carpetaDe, caso.carpetaDe), 0);
        ASSERT_EQ(::chmod(compartida.c_str(), 01777), 0);
        writeFile(secreto, OLD_BYTES);
        ASSERT_EQ(::chmod(secreto.c_str(), 0600), 0);
        const std::string enlace = (compartida / "v.bin").string();
        ASSERT_TRUE(enlazarComo(caso.enlaceDe, secreto, enlace));

        const int fd = ::open(enlace.c_str(), O_RDONLY | O_CLOEXEC);
        const bool sistema = fd >= 0;
        if (fd >= 0)
            ::close(fd);
        ASSERT_EQ(sistema, caso.sigue) << "the system itself does otherwise here";

        EXPECT_EQ(replaceFile(enlace, [](std::ostream& f) { return f.write("nuevo", 5).good(); }), caso.sigue);
        EXPECT_EQ(readFile(secreto), caso.sigue ? "nuevo" : OLD_BYTES);
        EXPECT_TRUE(std::filesystem::is_symlink(enlace)) << "the link went";
        EXPECT_EQ(entriesOf(compartida), std::set<std::string>{"v.bin"});
    }
}

} // namespace
