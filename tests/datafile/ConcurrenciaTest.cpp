// Copies of the program that each load the catalogue, book one seat and save
// with the check, as the operator's Guardar does, all at once and over and
// over: every save that answered guardado is in the file, the file always
// loads whole, and nothing stays beside it.

#include "testsupport/CheckedMount.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Folders.h"
#include "testsupport/TempFolderTest.h"

#include "model/Utcompany.h"
#include "model/Utficheroabierto.h"
#include "model/Utlocalizador.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

using namespace testsupport;

namespace {

constexpr int COPIAS = 3;
constexpr int VUELO = 7; // low-cost: it never refuses a booking

// Rounds per copy: ZORVIK_RONDAS_CONCURRENCIA when set (a longer hunt),
// otherwise enough that the copies' saves overlap thousands of times.
int rondas(int porDefecto)
{
    const char* pedidas = std::getenv("ZORVIK_RONDAS_CONCURRENCIA");
    return pedidas != nullptr ? std::atoi(pedidas) : porDefecto;
}

// What one copy's saves answered, and its loads that failed.
struct Cuenta {
    long guardados = 0;
    long cambiados = 0;
    long fallidos = 0;
    long rotos = 0;
};

// One copy of the program: load, book, save with what was loaded as the
// file expected; a save that finds another copy's file loads that one next.
Cuenta copia(const std::string& fichero, int vueltas)
{
    Cuenta cuenta;
    for (int i = 0; i < vueltas; ++i) {
        tCompany c;
        tFicheroAbierto abierto;
        tLocalizador loc;
        if (!abierto.cargar(c, fichero) || !c.reservar(VUELO, loc)) {
            ++cuenta.rotos;
            continue;
        }
        switch (abierto.guardar(c, fichero)) {
        case ResultadoGuardado::guardado: ++cuenta.guardados; break;
        case ResultadoGuardado::cambiado: ++cuenta.cambiados; break;
        case ResultadoGuardado::fallido:
        case ResultadoGuardado::ocupado: ++cuenta.fallidos; break;
        }
    }
    return cuenta;
}

// The number the next booking on the file's flight gets: each booking saved
// raised it by one.
int siguienteNumero(const std::string& fichero)
{
    tCompany c;
    tLocalizador loc;
    if (!c.cargar(fichero) || !c.reservar(VUELO, loc))
        return -1;
    return loc.getNumero();
}

// The copies run at once in child processes; their counts, added up.
Cuenta enCopias(const std::string& fichero, int vueltas)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {.rotos = 1};
    pid_t hijos[COPIAS];
    for (pid_t& hijo : hijos)
        hijo = startChild([&] {
            ::close(tubo[0]);
            const Cuenta cuenta = copia(fichero, vueltas);
            return ::write(tubo[1], &cuenta, sizeof cuenta) == static_cast<ssize_t>(sizeof cuenta) ? 0 : 1;
        });
    ::close(tubo[1]);
    Cuenta total;
    for (int i = 0; i < COPIAS; ++i) {
        Cuenta cuenta;
        if (::read(tubo[0], &cuenta, sizeof cuenta) != static_cast<ssize_t>(sizeof cuenta))
            ++total.rotos;
        total.guardados += cuenta.guardados;
        total.cambiados += cuenta.cambiados;
        total.fallidos += cuenta.fallidos;
        total.rotos += cuenta.rotos;
    }
    ::close(tubo[0]);
    for (const pid_t hijo : hijos)
        if (waitForChild(hijo) != exitedWith(0))
            ++total.rotos;
    return total;
}

// Runs the copies on the file system that holds carpeta and checks the file.
void sinPerderGuardados(const std::filesystem::path& carpeta, int vueltas)
{
    const std::string fichero = (carpeta / "v.bin").string();
    tCompany c;
    ASSERT_TRUE(c.insertarVuelo(true, "Madrid", "Roma", tHora(9, 0), tHora(2, 30), "Zorvik", VUELO, 40));
    ASSERT_TRUE(c.guardar(fichero));
    const int antes = siguienteNumero(fichero);

    const Cuenta cuenta = enCopias(fichero, vueltas);
    const int reservas = siguienteNumero(fichero) - antes;
    ::testing::Test::RecordProperty("guardados", std::to_string(cuenta.guardados));
    ::testing::Test::RecordProperty("reservas", std::to_string(reservas));
    std::printf("%s: %ld saves answered guardado, %ld cambiado, %ld fallido; the file holds %d bookings\n",
                carpeta.c_str(), cuenta.guardados, cuenta.cambiados, cuenta.fallidos, reservas);
    EXPECT_EQ(cuenta.rotos, 0) << "a load failed: a save left the file torn";
    EXPECT_EQ(reservas, cuenta.guardados) << "saves that answered guardado were lost";
    EXPECT_GT(cuenta.cambiados, 0) << "the copies never met: the test proves nothing";
    EXPECT_EQ(entriesOf(carpeta), std::set<std::string>{"v.bin"}) << "something stayed beside the file";
}

TEST(Concurrencia, NoSaveThatAnsweredGuardadoIsLostInMemory)
{
    if (!std::filesystem::is_directory("/dev/shm"))
        GTEST_SKIP() << "no /dev/shm here";
    const TempFolder enMemoria("/dev/shm");
    ASSERT_FALSE(enMemoria.path().empty());
    sinPerderGuardados(enMemoria.path(), rondas(1000));
}

class ConcurrenciaEnDisco : public TempFolderTest {};

TEST_F(ConcurrenciaEnDisco, NoSaveThatAnsweredGuardadoIsLostInTheTemporaryFolder)
{
    sinPerderGuardados(folder(), rondas(300));
}

TEST_F(ConcurrenciaEnDisco, NoSaveThatAnsweredGuardadoIsLostOnExt4)
{
    CheckedMount ext4(folder(), Mount::Kind::ext4);
    if (!ext4.mounted())
        GTEST_SKIP() << ext4.failure();
    // A folder of its own: the file system's root holds lost+found.
    const std::filesystem::path datos = ext4.path() / "datos";
    std::filesystem::create_directory(datos);
    sinPerderGuardados(datos, rondas(300));
}

} // namespace
