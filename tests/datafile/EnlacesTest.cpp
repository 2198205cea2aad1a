// A symbolic link at the target is followed only where the system would
// follow it (fs.protected_symlinks): in a sticky folder everybody may write,
// a link of another user that is not the folder's owner is refused, and the
// file it names stays as it was.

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

class Enlaces : public TempFolderTest {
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

TEST_F(Enlaces, ALinkIsFollowedOnlyWhereTheSystemWouldFollowIt)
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
