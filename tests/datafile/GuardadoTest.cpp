// Saving never destroys the file it replaces: a save that fails anywhere
// leaves the old file byte for byte and no temporary file behind.

#include "testsupport/Catalogue.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/Nobody.h"
#include "testsupport/ReplaceFile.h"
#include "testsupport/TempFolderTest.h"

#include "model/Utcompany.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class Guardado : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // About 40 KB: more than any limit below lets through.
        std::vector<FlightRecord> vuelos;
        for (int i = 0; i < 40; ++i)
            vuelos.push_back(flight(i).lowCost(i % 2 != 0).company(std::string(1000, 'c')));
        writeFile(path("fuente.bin"), dataFile(vuelos).str());
        ASSERT_TRUE(c.cargar(path("fuente.bin")));
        std::filesystem::remove(path("fuente.bin"));
    }

    // Runs guardar in a child process, after preparar has set up the child's
    // own restrictions (a user, a file size limit) that must not reach the
    // test process itself. The child exits with 0 for a save, 1 for a
    // refusal and 2 when preparar failed.
    ChildEnd guardarEnHijo(const std::string& nombre, const std::function<bool()>& preparar)
    {
        return inChild([&] {
            if (!preparar())
                return 2;
            return c.guardar(nombre) ? 0 : 1;
        });
    }

    tCompany c;
};

TEST_F(Guardado, SuccessReplacesTheFileAndLeavesNothingElse)
{
    writeFile(path("v.bin"), OLD_BYTES);
    ::chmod(path("v.bin").c_str(), 0640);
    ASSERT_TRUE(c.guardar(path("v.bin")));
    EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
    struct stat datos = {};
    ASSERT_EQ(::stat(path("v.bin").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path("v.bin").c_str(), NOBODY, NOBODY_GROUP), 0);
        ASSERT_TRUE(c.guardar(path("v.bin")));
        ASSERT_EQ(::stat(path("v.bin").c_str(), &datos), 0);
        EXPECT_EQ(datos.st_uid, NOBODY) << "the replaced file keeps its owner";
        EXPECT_EQ(datos.st_gid, NOBODY_GROUP);
    }
    tCompany otra;
    ASSERT_TRUE(otra.cargar(path("v.bin")));
    EXPECT_EQ(otra.numVuelos(), 40);

    // A new file gets the permissions any new file would.
    const mode_t mascara = ::umask(022);
    ASSERT_TRUE(c.guardar(path("nuevo.bin")));
    ::umask(mascara);
    ASSERT_EQ(::stat(path("nuevo.bin").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0644u);
}

// Saving through a symbolic link replaces the file it leads to with the
// catalogue; the link stays, and nothing is left beside either.
TEST_F(Guardado, SymbolicLinkIsFollowed)
{
    std::filesystem::create_directory(folder() / "real");
    writeFile(path("real/v.bin"), OLD_BYTES);
    std::filesystem::create_symlink(folder() / "real" / "v.bin", folder() / "enlace.bin");
    ASSERT_TRUE(c.guardar(path("enlace.bin")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder() / "enlace.bin"));
    EXPECT_EQ(std::optional(readFile(path("real/v.bin"))), savedBytes(c));
    EXPECT_EQ(entriesOf(folder() / "real"), std::set<std::string>{"v.bin"});
    EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"real", "enlace.bin"}));
}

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
        EXPECT_FALSE(c.guardar(caso.ruta));
        EXPECT_EQ(entriesOf(folder()), (std::set<std::string>{"fichero", "carpeta.bin"}));
        EXPECT_EQ(readFile(path("fichero")), OLD_BYTES) << "the old file changed";
    }
    EXPECT_FALSE(c.guardar("/dev/null")) << "a device is never replaced";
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
        EXPECT_EQ(guardarEnHijo(path("v.bin"), [root] { return !root || becomeNobody(); }), exitedWith(1));
        EXPECT_EQ(readFile(path("v.bin")), OLD_BYTES) << "the old file changed";
        EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
        std::filesystem::remove(path("v.bin"));
    }
}

// A save removes nothing but what a save cut short left behind: a hidden file
// named as saves name theirs, of this user, with one link, not locked and not
// written for a minute. Names an operator chose, however alike, stay byte for
// byte, and so does anything that fails one of those conditions.
TEST_F(Guardado, SaveRemovesOnlyItsOwnOldLeftovers)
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
        ASSERT_TRUE(c.guardar(path(destino)));
        ASSERT_TRUE(c.guardar(path(destino)));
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

// An access list as the system keeps it in system.posix_acl_access: a
// version, then (tag, permissions, id) entries in tag order.
struct EntradaLista {
    std::uint16_t etiqueta;
    std::uint16_t permisos;
    std::uint32_t id = 0xFFFFFFFF; // none, for the owner, the group, the mask and others
};
constexpr std::uint16_t PROPIETARIO = 0x01, USUARIO = 0x02, GRUPO = 0x04, MASCARA = 0x10, OTROS = 0x20;

std::string listaDeAcceso(std::initializer_list<EntradaLista> entradas)
{
    std::string valor;
    const auto poner = [&valor](std::uint32_t x, int bytes) {
        for (int i = 0; i < bytes; ++i)
            valor += static_cast<char>((x >> (8 * i)) & 0xFF);
    };
    poner(2, 4);
    for (const EntradaLista& e : entradas) {
        poner(e.etiqueta, 2);
        poner(e.permisos, 2);
        poner(e.id, 4);
    }
    return valor;
}

std::optional<std::string> atributo(const std::string& ruta, const char* nombre)
{
    std::string valor(4096, '\0');
    const ssize_t leido = ::getxattr(ruta.c_str(), nombre, valor.data(), valor.size());
    if (leido < 0)
        return std::nullopt;
    valor.resize(static_cast<std::size_t>(leido));
    return valor;
}

// A save never widens who may read or write the file: the access list and
// the other extended attributes go to the new file as they were, and a list
// the folder would give a new file does not stay on it.
TEST_F(Guardado, AccessListAndAttributesAreKept)
{
    const char* LISTA = "system.posix_acl_access";
    const char* NOTA = "user.zorvik-testsupport";
    // chmod 640, then setfacl -m u:nobody:rw: the group bits become the mask.
    const std::string deUsuario =
        listaDeAcceso({{PROPIETARIO, 6}, {USUARIO, 6, NOBODY}, {GRUPO, 4}, {MASCARA, 6}, {OTROS, 0}});
    const std::string porDefecto =
        listaDeAcceso({{PROPIETARIO, 7}, {USUARIO, 6, NOBODY}, {GRUPO, 5}, {MASCARA, 7}, {OTROS, 0}});
    struct Caso {
        const char* nombre;
        bool listaPropia;
        bool listaDeLaCarpeta;
        mode_t modo;
    };
    const Caso casos[] = {
        {"a file with an access list and an attribute", true, false, 0660},
        {"a file without a list, in a folder with a default one", false, true, 0640},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::filesystem::path sub = folder() / (caso.listaPropia ? "propia" : "heredada");
        std::filesystem::create_directory(sub);
        const std::string destino = (sub / "v.bin").string();
        writeFile(destino, OLD_BYTES);
        ASSERT_EQ(::chmod(destino.c_str(), 0640), 0);
        if (caso.listaPropia &&
            (::setxattr(destino.c_str(), LISTA, deUsuario.data(), deUsuario.size(), 0) != 0 ||
             ::setxattr(destino.c_str(), NOTA, "nota", 4, 0) != 0))
            GTEST_SKIP() << "the test folder's file system keeps no access lists or user attributes";
        if (caso.listaDeLaCarpeta &&
            ::setxattr(sub.c_str(), "system.posix_acl_default", porDefecto.data(), porDefecto.size(), 0) != 0)
            GTEST_SKIP() << "the test folder's file system keeps no access lists";
        const std::optional<std::string> lista = atributo(destino, LISTA);
        const std::optional<std::string> nota = atributo(destino, NOTA);

        ASSERT_TRUE(c.guardar(destino));
        EXPECT_EQ(atributo(destino, LISTA), lista) << "the access list changed";
        EXPECT_EQ(atributo(destino, NOTA), nota);
        struct stat datos = {};
        ASSERT_EQ(::stat(destino.c_str(), &datos), 0);
        EXPECT_EQ(datos.st_mode & 07777, caso.modo) << "the group bits (the list's mask) changed";
        EXPECT_EQ(entriesOf(sub), std::set<std::string>{"v.bin"});
    }
}

// A user who may write a file but not give it to its owner keeps its group
// where the user is in it; otherwise the group gets only what everybody
// else gets. Root makes the files and saves as nobody.
TEST_F(Guardado, GroupIsKeptWhereTheUserMaySetIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user and save as nobody";
    constexpr gid_t MIO = 12345, AJENO = 12346;
    ::chmod(folder().c_str(), 0777);
    struct Caso {
        const char* nombre;
        gid_t grupo;
        mode_t modo;
        gid_t grupoTras;
        mode_t modoTras;
    };
    const Caso casos[] = {
        {"a group the user is in", MIO, 0664, MIO, 0664},
        {"a group the user is not in, writing as anyone", AJENO, 0662, NOBODY_GROUP, 0622},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        writeFile(path("v.bin"), OLD_BYTES);
        ASSERT_EQ(::chown(path("v.bin").c_str(), 0, caso.grupo), 0);
        ASSERT_EQ(::chmod(path("v.bin").c_str(), caso.modo), 0);
        ASSERT_EQ(guardarEnHijo(path("v.bin"), [] { return becomeNobody({MIO}); }), exitedWith(0));
        struct stat datos = {};
        ASSERT_EQ(::stat(path("v.bin").c_str(), &datos), 0);
        EXPECT_EQ(datos.st_uid, NOBODY);
        EXPECT_EQ(datos.st_gid, caso.grupoTras);
        EXPECT_EQ(datos.st_mode & 07777, caso.modoTras);
        EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
    }
}

// A disk that fills up half-way, by the file size limit: writes past it fail.
TEST_F(Guardado, WriteFailingHalfWayKeepsTheOldFile)
{
    writeFile(path("v.bin"), OLD_BYTES);
    const ChildEnd fin = guardarEnHijo(path("v.bin"), [] {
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
    const std::string punto = path("disco");
    std::filesystem::create_directory(punto);
    if (::mount("zorvik", punto.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    writeFile(punto + "/v.bin", OLD_BYTES);
    const bool ok = c.guardar(punto + "/v.bin");
    const std::string queda = readFile(punto + "/v.bin");
    const std::set<std::string> quedan = entriesOf(punto);
    ::umount(punto.c_str());
    EXPECT_FALSE(ok);
    EXPECT_EQ(queda, OLD_BYTES) << "the old file changed";
    EXPECT_EQ(quedan, std::set<std::string>{"v.bin"});
}

} // namespace
