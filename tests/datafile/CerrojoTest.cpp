// The lock among copies of the program on the file a save replaces
// (datafile/Ucerrojo.h): whoever may only read the folder, or the file,
// holds no save back; a copy that holds it makes a save wait and say so,
// one that keeps it makes the save give up having written nothing, and one
// killed while it holds it holds nothing back.

#include "testsupport/ChildProcess.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Folders.h"
#include "testsupport/HeldLock.h"
#include "testsupport/Nobody.h"
#include "testsupport/ReplaceFile.h"
#include "testsupport/TempFolderTest.h"

#include "datafile/Ucerrojo.h"
#include "datafile/UficheroOpciones.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

// Its own name: the suites are compiled several files as one.
namespace cerrojo {
namespace {

const std::string NUESTRO = "los vuelos de esta copia";
const std::string DE_OTRA = "los vuelos de la otra copia";

ResultadoGuardado guardar(const std::string& nombre, const std::string& bytes,
                          const std::optional<IdentidadFichero>& esperada, const OpcionesGuardado& opciones = {})
{
    IdentidadFichero escrita;
    return saveChecked(nombre, bytes, esperada, escrita, opciones);
}

// A pipe a child and its parent tell each other "go" through, a byte at a time.
class Senal {
public:
    Senal() { ok = ::pipe(fd) == 0; }
    Senal(const Senal&) = delete;
    Senal& operator=(const Senal&) = delete;
    ~Senal()
    {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void dar() const { (void)!::write(fd[1], "x", 1); }
    // False when every writer has gone.
    bool esperar() const
    {
        char c = 0;
        return ::read(fd[0], &c, 1) == 1;
    }
    bool ok = false;

private:
    int fd[2] = {-1, -1};
};

class Cerrojo : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        destino = path("v.bin");
        writeFile(destino, OLD_BYTES);
    }
    std::string destino;
};

// As nobody, each way a user who may read the folder, or also the file, can
// try to hold a lock; root's save then goes on at once: it never waits.
TEST_F(Cerrojo, AReaderHoldsNoSaveBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can try as another user";
    // A folder everybody may write, as /tmp, inside the test's own.
    const std::filesystem::path compartida = folder() / "compartida";
    std::filesystem::create_directory(compartida);
    ASSERT_EQ(::chmod(folder().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(compartida.c_str(), 01777), 0);
    const std::string fichero = (compartida / "v.bin").string();
    struct Caso {
        const char* nombre;
        mode_t modo;                    // of root's file
        std::function<bool()> bloquear; // as nobody; false when it could not
    };
    const auto abrir = [&](int modo) { return ::open(fichero.c_str(), modo | O_CLOEXEC); };
    const auto fcntlLectura = [&](int orden) {
        const int fd = abrir(O_RDONLY);
        struct flock cerrojo = {};
        cerrojo.l_type = F_RDLCK;
        cerrojo.l_whence = SEEK_SET;
        return fd >= 0 && ::fcntl(fd, orden, &cerrojo) == 0;
    };
    const Caso casos[] = {
        {"a lock on the folder", 0600,
         [&] { return ::flock(::open(compartida.c_str(), O_RDONLY | O_DIRECTORY), LOCK_EX) == 0; }},
        {"a read lock of its open file on a file it may read", 0644, [&] { return fcntlLectura(F_OFD_SETLK); }},
        {"a process's read lock on a file it may read", 0644, [&] { return fcntlLectura(F_SETLK); }},
        {"a lock on the whole of a file it may read", 0644, [&] { return ::flock(abrir(O_RDONLY), LOCK_EX) == 0; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::remove(fichero);
        writeFile(fichero, OLD_BYTES);
        ASSERT_EQ(::chmod(fichero.c_str(), caso.modo), 0);
        const std::optional<IdentidadFichero> esperada = loadedIdentity(fichero);
        ASSERT_TRUE(esperada.has_value());
        Senal listo;
        Senal fin;
        ASSERT_TRUE(listo.ok && fin.ok);
        const pid_t hijo = startChild([&] {
            if (!becomeNobody())
                return 2;
            // Nobody cannot open a private file even to read it, so it cannot lock it either.
            const bool puedeEscribir = abrir(O_WRONLY) >= 0;
            const bool bloqueado = caso.bloquear();
            listo.dar();
            fin.esperar();
            return puedeEscribir ? 3 : bloqueado ? 0 : 1;
        });
        ASSERT_TRUE(listo.esperar());
        int avisos = 0;
        ResultadoGuardado resultado = ResultadoGuardado::fallido;
        {
            const AvisoEspera aviso([&avisos] { ++avisos; });
            resultado = guardar(fichero, NUESTRO, esperada);
        }
        fin.dar();
        EXPECT_EQ(waitForChild(hijo), exitedWith(0)) << "1: nobody took no such lock; 2: could not become nobody; 3: "
                                                        "nobody could open root's file for writing";
        EXPECT_EQ(resultado, ResultadoGuardado::guardado);
        EXPECT_EQ(avisos, 0) << "the save waited on a reader";
        EXPECT_EQ(readFile(fichero), NUESTRO);
    }
    EXPECT_EQ(entriesOf(compartida), std::set<std::string>{"v.bin"});
}

// A copy stopped with the lock held, just before its look: the save waits,
// telling its window every 50 ms, until that copy has saved, and then finds
// that copy's file instead of the one it expected.
TEST_F(Cerrojo, ACopyHoldingTheLockMakesTheSaveWaitAndSaySo)
{
    const std::optional<IdentidadFichero> esperada = loadedIdentity(destino);
    ASSERT_TRUE(esperada.has_value());
    Senal enSuMirada;
    Senal sigue;
    ASSERT_TRUE(enSuMirada.ok && sigue.ok);
    const pid_t otra = startChild([&] {
        const OpcionesGuardado opciones{true, [&](PasoGuardado paso) {
                                            if (paso == PasoGuardado::comprobando) {
                                                enSuMirada.dar();
                                                sigue.esperar();
                                            }
                                        }};
        return guardar(destino, DE_OTRA, esperada, opciones) == ResultadoGuardado::guardado ? 0 : 1;
    });
    ASSERT_TRUE(enSuMirada.esperar());
    int avisos = 0;
    ResultadoGuardado resultado = ResultadoGuardado::fallido;
    {
        const AvisoEspera aviso([&] {
            if (++avisos == 3)
                sigue.dar();
        });
        resultado = guardar(destino, NUESTRO, esperada);
    }
    sigue.dar(); // whatever happened, the other copy ends
    EXPECT_EQ(waitForChild(otra), exitedWith(0)) << "the other copy's save failed";
    EXPECT_GE(avisos, 3) << "the save did not wait for the other copy";
    EXPECT_EQ(resultado, ResultadoGuardado::cambiado) << "the other copy's save was not seen";
    EXPECT_EQ(readFile(destino), DE_OTRA);
    EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
}

// Another program that keeps a write lock on the file for longer than any
// save holds one: the save gives up after 5 seconds, telling its window all
// along, and leaves the file and the folder as they were.
TEST_F(Cerrojo, AHolderThatKeepsTheLockMakesTheSaveGiveUp)
{
    HeldLock otro(destino);
    ASSERT_TRUE(otro.held());
    int avisos = 0;
    ResultadoGuardado resultado = ResultadoGuardado::fallido;
    {
        const AvisoEspera aviso([&avisos] { ++avisos; });
        resultado = guardar(destino, NUESTRO, loadedIdentity(destino));
    }
    otro.letGo();
    EXPECT_EQ(resultado, ResultadoGuardado::ocupado);
    EXPECT_GT(avisos, 10) << "the save waited without a word";
    EXPECT_EQ(readFile(destino), OLD_BYTES);
    EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"});
}

// A copy killed with the lock held, before its look: the lock went with it,
// and in a folder with unnamed files nothing else stayed.
TEST_F(Cerrojo, ACopyKilledHoldingTheLockHoldsNothingBack)
{
    const ChildEnd fin = inChild([&] {
        const OpcionesGuardado opciones{true, [](PasoGuardado paso) {
                                            if (paso == PasoGuardado::comprobando)
                                                ::raise(SIGKILL);
                                        }};
        return guardar(destino, DE_OTRA, std::nullopt, opciones) == ResultadoGuardado::guardado ? 0 : 1;
    });
    ASSERT_EQ(fin, killedBy(SIGKILL));
    if (hasUnnamedFiles(folder())) {
        EXPECT_EQ(entriesOf(folder()), std::set<std::string>{"v.bin"}) << "a save killed before naming left a name";
    }
    int avisos = 0;
    {
        const AvisoEspera aviso([&avisos] { ++avisos; });
        EXPECT_EQ(guardar(destino, NUESTRO, loadedIdentity(destino)), ResultadoGuardado::guardado);
    }
    EXPECT_EQ(avisos, 0) << "the killed copy's lock outlived it";
    EXPECT_EQ(readFile(destino), NUESTRO);
}

} // namespace
} // namespace cerrojo
