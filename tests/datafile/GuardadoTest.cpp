// Saving never destroys the file it replaces: a save that fails anywhere
// leaves the old file byte for byte and no temporary file behind.

#include "ApoyoFichero.h"
#include "testsupport/BytesCatalogo.h"

#include "model/Utcompany.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace prueba;

namespace {

const std::string VIEJO = "los bytes del fichero anterior";

class Guardado : public ConCarpeta {
protected:
    void SetUp() override
    {
        ConCarpeta::SetUp();
        // About 40 KB: more than any limit below lets through.
        std::vector<VueloPrueba> vuelos;
        for (int i = 0; i < 40; ++i) {
            VueloPrueba v;
            v.id = i;
            v.tipo = static_cast<std::uint8_t>(i % 2);
            v.compania = std::string(1000, 'c');
            vuelos.push_back(v);
        }
        escribirFichero(ruta("fuente.bin"), catalogo(vuelos).str());
        ASSERT_TRUE(c.cargar(ruta("fuente.bin")));
        std::filesystem::remove(ruta("fuente.bin"));
    }

    // Runs guardar in a child process, after preparar has set up the child's
    // own restrictions (a user, a file size limit) that must not reach the
    // test process itself.
    bool guardarEnHijo(const std::string& nombre, const std::function<bool()>& preparar)
    {
        const pid_t hijo = ::fork();
        if (hijo == 0)
            ::_exit(preparar() && c.guardar(nombre) ? 0 : 1);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }

    tCompany c;
};

TEST_F(Guardado, SuccessReplacesTheFileAndLeavesNothingElse)
{
    escribirFichero(ruta("v.bin"), VIEJO);
    ::chmod(ruta("v.bin").c_str(), 0640);
    ASSERT_TRUE(c.guardar(ruta("v.bin")));
    EXPECT_EQ(contenido(), std::set<std::string>{"v.bin"});
    struct stat datos {};
    ASSERT_EQ(::stat(ruta("v.bin").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
    tCompany otra;
    ASSERT_TRUE(otra.cargar(ruta("v.bin")));
    EXPECT_EQ(otra.numVuelos(), 40);

    // A new file gets the permissions any new file would.
    const mode_t mascara = ::umask(022);
    ASSERT_TRUE(c.guardar(ruta("nuevo.bin")));
    ::umask(mascara);
    ASSERT_EQ(::stat(ruta("nuevo.bin").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0644u);
}

// Saving through a symbolic link replaces the file it leads to; the link stays.
TEST_F(Guardado, SymbolicLinkIsFollowed)
{
    std::filesystem::create_directory(carpeta / "real");
    escribirFichero(ruta("real/v.bin"), VIEJO);
    std::filesystem::create_symlink(carpeta / "real" / "v.bin", carpeta / "enlace.bin");
    ASSERT_TRUE(c.guardar(ruta("enlace.bin")));
    EXPECT_TRUE(std::filesystem::is_symlink(carpeta / "enlace.bin"));
    EXPECT_TRUE(leerFichero(ruta("real/v.bin")) != VIEJO);
    EXPECT_EQ(std::filesystem::directory_iterator(carpeta / "real")->path().filename(), "v.bin");
}

TEST_F(Guardado, TargetThatCannotBeWrittenIsRefused)
{
    escribirFichero(ruta("fichero"), VIEJO);
    std::filesystem::create_directory(carpeta / "carpeta.bin");
    struct Caso {
        const char* nombre;
        std::string ruta;
    };
    const Caso casos[] = {
        {"a folder that does not exist", ruta("no-existe/v.bin")},
        {"a folder that is a file", ruta("fichero/v.bin")},
        {"a target that is a folder", ruta("carpeta.bin")},
        {"a name with a NUL byte", ruta("fichero") + std::string(1, '\0') + "x"},
        {"an empty name", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_FALSE(c.guardar(caso.ruta));
        EXPECT_EQ(contenido(), (std::set<std::string>{"fichero", "carpeta.bin"}));
        EXPECT_TRUE(leerFichero(ruta("fichero")) == VIEJO) << "the old file changed";
    }
    EXPECT_FALSE(c.guardar("/dev/null")) << "a device is never replaced";
}

// A file the user may not write is not replaced, although the folder would
// allow a rename over it. Root may write anything, so the save runs as nobody.
TEST_F(Guardado, FileTheUserMayNotWriteIsLeftAlone)
{
    const bool root = ::geteuid() == 0;
    ::chmod(carpeta.c_str(), 0777);
    struct Caso {
        const char* nombre;
        mode_t modo;
    };
    for (const Caso& caso : {Caso{"read-only", 0444}, Caso{"another user's", 0644}}) {
        SCOPED_TRACE(caso.nombre);
        if (caso.modo == 0644 && !root)
            continue; // only root can make a file that belongs to someone else
        escribirFichero(ruta("v.bin"), VIEJO);
        ::chmod(ruta("v.bin").c_str(), caso.modo);
        const bool ok =
            guardarEnHijo(ruta("v.bin"), [root] { return !root || (::setgid(65534) == 0 && ::setuid(65534) == 0); });
        EXPECT_FALSE(ok);
        EXPECT_TRUE(leerFichero(ruta("v.bin")) == VIEJO) << "the old file changed";
        EXPECT_EQ(contenido(), std::set<std::string>{"v.bin"});
        std::filesystem::remove(ruta("v.bin"));
    }
}

// What a killed save left behind goes with the next save of that target, and
// nothing else: not another target's, not a folder, a link or a file of
// another user with such a name, not a name that only looks like one, and not
// the file of a save still running (it holds a lock on it).
TEST_F(Guardado, NextSaveRemovesTheLeftoversOfThatTarget)
{
    const std::string largo(230, 'n');
    const std::string restoLargo = largo.substr(0, 200) + ".tmp-q1W2e3";
    for (const std::string nombre : {"v.bin.tmp-AbC123", "v.bin.tmp-zzzzzz", "v.bin.tmp-000000", restoLargo.c_str()})
        escribirFichero(ruta(nombre), VIEJO);
    std::set<std::string> quedan = {"v.bin", largo};
    for (const std::string nombre : {"w.bin.tmp-AbC123", "v.bin.tmp-AbC12", "v.bin.tmp-AbC1234", "v.bin.tmp-AbC12_",
                                     "xv.bin.tmp-AbC123", "v.bin-AbC123", "destino"}) {
        escribirFichero(ruta(nombre), VIEJO);
        quedan.insert(nombre);
    }
    std::filesystem::create_directory(carpeta / "v.bin.tmp-Carpet");
    std::filesystem::create_symlink(carpeta / "destino", carpeta / "v.bin.tmp-Enlace");
    escribirFichero(ruta("v.bin.tmp-Usado0"), VIEJO);
    const int usado = ::open(ruta("v.bin.tmp-Usado0").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(usado, LOCK_EX), 0);
    quedan.insert({"v.bin.tmp-Carpet", "v.bin.tmp-Enlace", "v.bin.tmp-Usado0"});
    if (::geteuid() == 0) {
        escribirFichero(ruta("v.bin.tmp-Ajeno0"), VIEJO);
        ASSERT_EQ(::chown(ruta("v.bin.tmp-Ajeno0").c_str(), 65534, 65534), 0);
        quedan.insert("v.bin.tmp-Ajeno0");
    }

    ASSERT_TRUE(c.guardar(ruta("v.bin")));
    ASSERT_TRUE(c.guardar(ruta(largo)));
    ::close(usado);
    EXPECT_EQ(contenido(), quedan);
    EXPECT_TRUE(leerFichero(ruta("destino")) == VIEJO) << "a link was followed";
}

// A disk that fills up half-way, by the file size limit: writes past it fail.
TEST_F(Guardado, WriteFailingHalfWayKeepsTheOldFile)
{
    escribirFichero(ruta("v.bin"), VIEJO);
    const bool ok = guardarEnHijo(ruta("v.bin"), [] {
        std::signal(SIGXFSZ, SIG_IGN); // a failed write instead of a killed process
        const rlimit limite{10000, 10000};
        return ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(leerFichero(ruta("v.bin")) == VIEJO) << "the old file changed";
    EXPECT_EQ(contenido(), std::set<std::string>{"v.bin"});
}

// A real full disk: a tiny in-memory file system, where the system allows
// mounting one.
TEST_F(Guardado, FullDiskKeepsTheOldFile)
{
    const std::string punto = ruta("disco");
    std::filesystem::create_directory(punto);
    if (::mount("zorvik", punto.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    escribirFichero(punto + "/v.bin", VIEJO);
    const bool ok = c.guardar(punto + "/v.bin");
    const std::string queda = leerFichero(punto + "/v.bin");
    std::size_t entradas = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(punto))
        ++entradas;
    ::umount(punto.c_str());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(queda == VIEJO) << "the old file changed";
    EXPECT_EQ(entradas, 1u);
}

} // namespace
