// Loading through one descriptor (datafile/Ufichero.h's leerFicheroRegular,
// through the catalogue's cargar): only a regular file is read, and what the
// name holds when it is opened is what is checked and read, so no name
// swapped under the load (a FIFO with no writer, a device) can block it.

#include "testsupport/ChildProcess.h"
#include "testsupport/DamagedFiles.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/Samples.h"
#include "testsupport/TempFolderTest.h"

#include "datafile/Ufichero.h"
#include "model/Utcompany.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// How a load in a child process ended; sinRastreo when the system would not
// let the test trace the child to change the name under it.
enum class Fin { cargado, fallido, bloqueado, perdido, sinRastreo };

const char* nombreDe(Fin fin)
{
    switch (fin) {
    case Fin::cargado: return "loaded";
    case Fin::fallido: return "failed";
    case Fin::bloqueado: return "blocked";
    case Fin::perdido: return "lost";
    case Fin::sinRastreo: return "not traceable";
    }
    return "?";
}

// The exit code of a child that may not be traced.
constexpr int SIN_RASTREO = 3;

// Whether the last failed call says that tracing is not allowed here (a
// sandbox, a kernel without the call) rather than that the child is gone.
bool rastreoProhibido()
{
    return errno == EPERM || errno == EACCES || errno == ENOSYS || errno == EIO || errno == EINVAL;
}

// Whether the system call the child has just entered names ruta; nothing
// when the child's memory may not be read.
std::optional<bool> nombraRuta(pid_t hijo, const __ptrace_syscall_info& info, const std::string& ruta)
{
    int argumento = -1;
    switch (info.entry.nr) {
    case SYS_openat:
    case SYS_newfstatat:
    case SYS_statx: argumento = 1; break;
#ifdef SYS_open
    case SYS_open:
    case SYS_stat: argumento = 0; break;
#endif
    default: return false;
    }
    std::string leido(ruta.size() + 1, '\0');
    const iovec local{leido.data(), leido.size()};
    const iovec remoto{reinterpret_cast<void*>(info.entry.args[argumento]), leido.size()};
    const ssize_t leidos = ::process_vm_readv(hijo, &local, 1, &remoto, 1, 0);
    if (leidos < 0 && rastreoProhibido())
        return std::nullopt;
    return leidos == static_cast<ssize_t>(leido.size()) && leido == ruta + '\0';
}

// Lets the traced child run until the first system call that names ruta
// (the load's look at the file, or its opening) returns, then runs cambiar
// and lets the child go on untraced: nothing then. Otherwise the child is
// gone, killed if need be, and the answer says why: perdido when it ended
// first, sinRastreo when tracing was refused.
std::optional<Fin> cambiarTrasMirar(pid_t hijo, const std::string& ruta, const std::function<void()>& cambiar)
{
    const auto matar = [hijo](Fin fin) {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, nullptr, 0);
        return fin;
    };
    int estado = 0;
    if (::waitpid(hijo, &estado, 0) != hijo)
        return matar(Fin::perdido);
    if (!WIFSTOPPED(estado))
        return WIFEXITED(estado) && WEXITSTATUS(estado) == SIN_RASTREO ? Fin::sinRastreo : Fin::perdido;
    if (::ptrace(PTRACE_SETOPTIONS, hijo, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
        return matar(Fin::sinRastreo);
    bool nombrada = false;
    int senal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, hijo, nullptr, senal) != 0)
            return matar(rastreoProhibido() ? Fin::sinRastreo : Fin::perdido);
        if (::waitpid(hijo, &estado, 0) != hijo)
            return matar(Fin::perdido);
        if (!WIFSTOPPED(estado))
            return Fin::perdido;
        senal = 0;
        if (WSTOPSIG(estado) != (SIGTRAP | 0x80)) {
            senal = WSTOPSIG(estado);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, hijo, sizeof info, &info) <= 0)
            return matar(Fin::sinRastreo);
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            const std::optional<bool> nombra = nombraRuta(hijo, info, ruta);
            if (!nombra)
                return matar(Fin::sinRastreo);
            nombrada = *nombra;
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && nombrada) {
            cambiar();
            if (::ptrace(PTRACE_DETACH, hijo, nullptr, 0) != 0)
                return matar(Fin::perdido);
            return std::nullopt;
        }
    }
}

// Loads ruta in a child process, killed when it has not ended within ten
// seconds, so that a load that blocks fails the test instead of hanging it.
// With cambiar, the name is changed the moment the load first looks at it.
Fin cargarEnHijo(const std::string& ruta, const std::function<void()>& cambiar = {})
{
    const pid_t hijo = startChild([&] {
        if (cambiar) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                return SIN_RASTREO;
            ::raise(SIGSTOP);
        }
        tCompany c;
        return c.cargar(ruta) ? 0 : 1;
    });
    if (hijo < 0)
        return Fin::perdido;
    if (cambiar) {
        if (const std::optional<Fin> fin = cambiarTrasMirar(hijo, ruta, cambiar))
            return *fin;
    }
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int estado = 0;
    while (::waitpid(hijo, &estado, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(hijo, SIGKILL);
            ::waitpid(hijo, nullptr, 0);
            return Fin::bloqueado;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(estado))
        return Fin::perdido;
    return WEXITSTATUS(estado) == 0 ? Fin::cargado : Fin::fallido;
}

class Lectura : public TempFolderTest {};

// Nothing but a regular file is read; anything else fails at once.
TEST_F(Lectura, ANameThatIsNoRegularFileFailsWithoutBlocking)
{
    for (const NamedPath& nombre : namesOfNoRegularFile(folder())) {
        SCOPED_TRACE(nombre.what);
        EXPECT_STREQ(nombreDe(cargarEnHijo(nombre.path)), nombreDe(Fin::fallido));
    }
}

// The name swapped for something else right after the load first looks at
// it: the load reads the file it looked at, or fails, and never blocks.
TEST_F(Lectura, ANameSwappedUnderTheLoadNeverBlocksIt)
{
    const std::string destino = path("v.bin");
    const std::string sano = dataFile(richSample()).str();
    struct Caso {
        const char* nombre;
        std::function<void()> cambiar;
    };
    const Caso casos[] = {
        {"for a FIFO with no writer",
         [&] {
             ASSERT_EQ(::mkfifo(path("tuberia").c_str(), 0600), 0);
             ASSERT_EQ(::rename(path("tuberia").c_str(), destino.c_str()), 0);
         }},
        {"for a link to an endless device",
         [&] {
             std::filesystem::create_symlink("/dev/zero", path("enlace"));
             ASSERT_EQ(::rename(path("enlace").c_str(), destino.c_str()), 0);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::remove(destino);
        writeFile(destino, sano);
        const Fin fin = cargarEnHijo(destino, caso.cambiar);
        if (fin == Fin::sinRastreo)
            GTEST_SKIP() << "this system does not let a process trace its child, so the name cannot be swapped "
                            "at the moment the load looks at it";
        EXPECT_NE(fin, Fin::perdido) << "the child ended, or died, before its load looked at the name";
        EXPECT_NE(fin, Fin::bloqueado) << "the load blocked on what the name held after its look";
        EXPECT_STREQ(nombreDe(fin), nombreDe(Fin::cargado)) << "the file opened is the one read";
    }
}

} // namespace
