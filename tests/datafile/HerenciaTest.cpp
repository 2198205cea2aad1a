// What a save keeps of the file it replaces (datafile/Uherencia.h): its
// permissions, its owner and, where the user may set it, its group; its
// access list and other extended attributes, and none the folder would give
// a new file. A new file gets what any new file would.

#include "testsupport/CatalogueSaveTest.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Folders.h"
#include "testsupport/Nobody.h"
#include "testsupport/ReplaceFile.h"

#include "model/Utcompany.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace testsupport;

namespace {

class Herencia : public CatalogueSaveTest {};

TEST_F(Herencia, SuccessReplacesTheFileAndLeavesNothingElse)
{
    writeFile(path("v.bin"), OLD_BYTES);
    ::chmod(path("v.bin").c_str(), 0640);
    ASSERT_TRUE(catalogue.guardar(path("v.bin")));
    EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
    struct stat datos = {};
    ASSERT_EQ(::stat(path("v.bin").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path("v.bin").c_str(), NOBODY, NOBODY_GROUP), 0);
        ASSERT_TRUE(catalogue.guardar(path("v.bin")));
        ASSERT_EQ(::stat(path("v.bin").c_str(), &datos), 0);
        EXPECT_EQ(datos.st_uid, NOBODY) << "the replaced file keeps its owner";
        EXPECT_EQ(datos.st_gid, NOBODY_GROUP);
    }
    tCompany otra;
    ASSERT_TRUE(otra.cargar(path("v.bin")));
    EXPECT_EQ(otra.numVuelos(), 40);

    // A new file gets the permissions any new file would.
    const mode_t mascara = ::umask(022);
    ASSERT_TRUE(catalogue.guardar(path("nuevo.bin")));
    ::umask(mascara);
    ASSERT_EQ(::stat(path("nuevo.bin").c_str(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 07777, 0644u);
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
TEST_F(Herencia, AccessListAndAttributesAreKept)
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

        ASSERT_TRUE(catalogue.guardar(destino));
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
TEST_F(Herencia, GroupIsKeptWhereTheUserMaySetIt)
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
        ASSERT_EQ(saveInChild(path("v.bin"), [] { return becomeNobody({MIO}); }), exitedWith(0));
        struct stat datos = {};
        ASSERT_EQ(::stat(path("v.bin").c_str(), &datos), 0);
        EXPECT_EQ(datos.st_uid, NOBODY);
        EXPECT_EQ(datos.st_gid, caso.grupoTras);
        EXPECT_EQ(datos.st_mode & 07777, caso.modoTras);
        EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
    }
}

} // namespace
