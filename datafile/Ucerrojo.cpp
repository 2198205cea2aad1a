#include "datafile/Ucerrojo.h"

#include "datafile/Uidentidad.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Reloj = std::chrono::steady_clock;

// A save holds the lock for microseconds, milliseconds when the system is busy.
constexpr std::chrono::microseconds PRIMERA_PAUSA{20};
constexpr std::chrono::microseconds PAUSA_MAXIMA{2000};
constexpr std::chrono::milliseconds CADA_AVISO{50};

thread_local const std::function<void()>* avisoActual = nullptr;

// The whole file, from its first byte to past any end it may grow to.
struct flock todoElFichero(short tipo)
{
    struct flock cerrojo = {};
    cerrojo.l_type = tipo;
    cerrojo.l_whence = SEEK_SET;
    return cerrojo;
}

// What one try at the write lock met.
enum class Intento { tomado, lector, escritor, sinCerrojos };

Intento intentar(int fd)
{
    for (;;) {
        struct flock cerrojo = todoElFichero(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &cerrojo) == 0)
            return Intento::tomado;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EACCES)
            return Intento::sinCerrojos; // the file system takes none (ENOLCK, EINVAL...)
        struct flock quien = todoElFichero(F_WRLCK);
        if (::fcntl(fd, F_OFD_GETLK, &quien) != 0)
            return Intento::escritor;
        if (quien.l_type != F_UNLCK) // otherwise let go in between: try again
            return quien.l_type == F_RDLCK ? Intento::lector : Intento::escritor;
    }
}

// The file open as fd is still the one at nombre: a save did not replace it
// between the open and the lock.
bool sigueAhi(int carpeta, const std::string& nombre, int fd, const struct stat& abierto)
{
    struct stat visto = {};
    const bool duraderos = inodosDuraderos(fd);
    return ::fstatat(carpeta, nombre.c_str(), &visto, AT_SYMLINK_NOFOLLOW) == 0 &&
        identidadDe(visto, duraderos) == identidadDe(abierto, duraderos);
}

} // namespace

CerrojoDestino::CerrojoDestino(int carpeta, const std::string& nombre, Reloj::time_point limite)
{
    for (;;) {
        // Without waiting: a FIFO put at the name fails at once, and a file
        // whose lease another holds counts as held.
        fd = Descriptor(::openat(carpeta, nombre.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.get() < 0 && (errno == EWOULDBLOCK || errno == EINTR) && Reloj::now() < limite) {
            std::this_thread::sleep_for(PAUSA_MAXIMA);
            continue;
        }
        if (fd.get() < 0) {
            estado_ = errno == ENOENT ? Estado::libre : errno == EWOULDBLOCK ? Estado::ocupado : Estado::fallo;
            return;
        }
        if (::fstat(fd.get(), &datos) != 0 || !S_ISREG(datos.st_mode)) {
            estado_ = Estado::fallo;
            return;
        }
        estado_ = bloquear(limite);
        if (estado_ == Estado::ocupado || sigueAhi(carpeta, nombre, fd.get(), datos))
            return;
        // Replaced while this waited: the next open lets this lock go.
        if (Reloj::now() > limite) {
            estado_ = Estado::ocupado;
            return;
        }
    }
}

CerrojoDestino::Estado CerrojoDestino::bloquear(Reloj::time_point limite)
{
    const Reloj::time_point desde = Reloj::now();
    Reloj::time_point aviso = desde + CADA_AVISO;
    std::chrono::microseconds pausa = PRIMERA_PAUSA;
    for (;;) {
        switch (intentar(fd.get())) {
        case Intento::tomado: return Estado::tomado;
        case Intento::lector:
        case Intento::sinCerrojos: return Estado::sinCerrojo;
        case Intento::escritor: break;
        }
        const Reloj::time_point ahora = Reloj::now();
        if (ahora > limite)
            return Estado::ocupado;
        if (ahora >= aviso && avisoActual != nullptr) {
            (*avisoActual)();
            aviso = Reloj::now() + CADA_AVISO;
        }
        std::this_thread::sleep_for(pausa);
        pausa = std::min(pausa * 2, PAUSA_MAXIMA);
    }
}

bool CerrojoDestino::cubre(const struct stat& visto) const
{
    if (estado_ != Estado::tomado && estado_ != Estado::sinCerrojo)
        return false;
    const bool duraderos = inodosDuraderos(fd.get());
    return identidadDe(visto, duraderos) == identidadDe(datos, duraderos);
}

AvisoEspera::AvisoEspera(std::function<void()> aviso) : llamar(std::move(aviso)), anterior(avisoActual)
{
    avisoActual = &llamar;
}

AvisoEspera::~AvisoEspera()
{
    avisoActual = anterior;
}
