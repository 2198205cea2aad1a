// A save against the program itself: a second copy saving the same file, a
// kill at any moment, a link to a file that does not exist yet.

#include "ApoyoFichero.h"
#include "testsupport/BytesCatalogo.h"

#include "datafile/UficheroOpciones.h"
#include "datafile/Urestos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace prueba;

namespace {

bool guardarBytes(const std::string& nombre, const std::string& bytes, const OpcionesGuardado& opciones = {})
{
    return escribirFicheroSeguro(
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

// Runs cuerpo in a child process; its exit status.
template <typename Cuerpo>
int enHijo(Cuerpo cuerpo)
{
    const pid_t hijo = ::fork();
    if (hijo == 0)
        ::_exit(cuerpo());
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return estado;
}

struct Modo {
    const char* nombre;
    bool sinNombre;
};
const Modo MODOS[] = {{"unnamed file", true}, {"named temporary file", false}};

class FicheroSeguro : public ConCarpeta {};

// A dangling link gets its file, as an editor would make it; the link stays.
TEST_F(FicheroSeguro, LinkToAMissingFileCreatesThatFile)
{
    std::filesystem::create_directory(carpeta / "real");
    struct Caso {
        const char* nombre;
        std::filesystem::path apunta;
        std::string creado;
    };
    const Caso casos[] = {
        {"absolute", carpeta / "real" / "a.bin", "real/a.bin"},
        {"relative", "real/r.bin", "real/r.bin"},
        {"through a second link", "enlace-2", "real/c.bin"},
    };
    std::filesystem::create_symlink("real/c.bin", carpeta / "enlace-2");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::remove(carpeta / "enlace");
        std::filesystem::create_symlink(caso.apunta, carpeta / "enlace");
        ASSERT_TRUE(guardarBytes(ruta("enlace"), caso.nombre));
        EXPECT_TRUE(std::filesystem::is_symlink(carpeta / "enlace"));
        EXPECT_TRUE(leerFichero(ruta(caso.creado)) == caso.nombre);
    }
    std::filesystem::create_symlink("bucle", carpeta / "bucle");
    EXPECT_FALSE(guardarBytes(ruta("bucle"), VIEJO)) << "a loop of links has no file at its end";
}

// Two copies of the program saving one file over and over: every save
// succeeds, the file is always one of the two complete contents, and it
// keeps its private mode.
TEST_F(FicheroSeguro, TwoProcessesSavingOneFileAllSucceed)
{
    if (!std::filesystem::is_directory("/dev/shm"))
        GTEST_SKIP() << "no /dev/shm here";
    std::string plantilla = "/dev/shm/zorvik-guardado-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    const std::filesystem::path enMemoria = plantilla;
    const std::string destino = (enMemoria / "v.bin").string();
    constexpr int GUARDADOS = 2000;
    constexpr std::size_t TAMANO = 40000;
    for (const Modo& modo : MODOS) {
        SCOPED_TRACE(modo.nombre);
        escribirFichero(destino, VIEJO);
        ::chmod(destino.c_str(), 0600);
        pid_t hijos[2] = {};
        for (int i = 0; i < 2; ++i) {
            hijos[i] = ::fork();
            if (hijos[i] != 0)
                continue;
            const std::string propio(TAMANO, i == 0 ? 'a' : 'b');
            int fallos = 0;
            for (int n = 0; n < GUARDADOS; ++n) {
                struct stat datos {};
                const std::string queda =
                    guardarBytes(destino, propio, {modo.sinNombre, {}}) ? leerFichero(destino) : "";
                const bool entero = queda.size() == TAMANO &&
                    std::all_of(queda.begin(), queda.end(), [&queda](char c) { return c == queda[0]; });
                if (!entero || ::stat(destino.c_str(), &datos) != 0 || (datos.st_mode & 07777) != 0600)
                    ++fallos;
            }
            ::_exit(std::min(fallos, 100));
        }
        for (const pid_t hijo : hijos) {
            int estado = 0;
            ::waitpid(hijo, &estado, 0);
            EXPECT_TRUE(WIFEXITED(estado)) << "the saving process was killed";
            EXPECT_EQ(WEXITSTATUS(estado), 0) << "saves that failed, left a partial file or changed the mode";
        }
        std::size_t entradas = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(enMemoria))
            ++entradas;
        EXPECT_EQ(entradas, 1u) << "a temporary file stayed";
    }
    std::filesystem::remove_all(enMemoria);
}

// A save killed at any moment, then one more save: the target is whole, old
// or new, and the folder holds nothing else but, where a name existed before
// the kill, that name's file, which the clean-up takes once it is a minute
// old.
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
    const std::string destino = ruta("v.bin");
    const bool sinNombre = tieneSinNombre(carpeta);
    for (const Modo& modo : MODOS) {
        if (modo.sinNombre && !sinNombre)
            continue;
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(modo.nombre) + ", killed " + caso.nombre);
            escribirFichero(destino, VIEJO);
            const int estado = enHijo([&] {
                OpcionesGuardado opciones{modo.sinNombre, [&caso](PasoGuardado p) {
                                              if (p == caso.paso && caso.momento != aMitad)
                                                  ::raise(SIGKILL);
                                          }};
                const bool ok = escribirFicheroSeguro(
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
            ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
            EXPECT_TRUE(leerFichero(destino) == (caso.momento == trasRenombrar ? grande : VIEJO));

            ASSERT_TRUE(guardarBytes(destino, VIEJO, {modo.sinNombre, {}}));
            std::set<std::string> restos = contenido();
            restos.erase("v.bin");
            const bool hayNombre = !modo.sinNombre || caso.momento == trasNombrar;
            if (!hayNombre || caso.momento == trasRenombrar) {
                EXPECT_EQ(restos, std::set<std::string>{});
            }
            EXPECT_LE(restos.size(), 1u);
            for (const std::string& resto : restos) {
                EXPECT_TRUE(esNombreTemporal(resto)) << resto;
                const timespec hace{::time(nullptr) - 120, 0};
                const timespec tiempos[] = {hace, hace};
                ASSERT_EQ(::utimensat(AT_FDCWD, ruta(resto).c_str(), tiempos, 0), 0);
            }
            ASSERT_TRUE(guardarBytes(destino, VIEJO, {modo.sinNombre, {}}));
            EXPECT_EQ(contenido(), std::set<std::string>{"v.bin"}) << "an old leftover stayed";
        }
    }
    if (!sinNombre)
        GTEST_SKIP() << "the test folder's file system has no unnamed files: only the named temporary file was tried";
}

} // namespace
