/*
 * Creates a save's new file, named or unnamed, and locks it. The constructor records its device
 * and inode, which esEste compares with what a name holds before the destructor unlinks that name.
 * A caller runs heredarDe, then nombrar or enlazarComo if the file is unnamed, and entregar last,
 * which ends the clean-up.
 */
#include "datafile/Utemporal.h"

#include "datafile/Uherencia.h"
#include "datafile/Urestos.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Descriptor Temporal::crear(int carpeta, const std::string& nombre, Forma forma, mode_t modo, bool& nombrado)
{
    if (forma != Forma::conNombre) {
        Descriptor sinNombrar(::openat(carpeta, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, modo));
        // Refused where the file system has no unnamed files, or the system
        // does not know them: then the file is written under its name.
        if (sinNombrar.get() >= 0 || forma == Forma::sinNombre ||
            (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return sinNombrar;
    }
    Descriptor conNombre(::openat(carpeta, nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo));
    // O_EXCL fails on a name already taken; nombrado then stays false, so the destructor leaves
    // that other file alone.
    nombrado = conNombre.get() >= 0;
    return conNombre;
}

// Members initialise in declaration order: nombrado gets its false before fd runs crear, which may
// set it to true; the other way round that true would be lost.
Temporal::Temporal(int dir, Forma forma, mode_t modo)
    : carpeta(dir),
      nombre(nombreTemporalNuevo()),
      fd(crear(dir, nombre, forma, modo, nombrado)),
      buffer(fd.get(), BufferDescriptor::Sentido::escritura),
      out(&buffer)
{
    if (fd.get() < 0)
        return;
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    ::fstat(fd.get(), &datos);
}

Temporal::~Temporal()
{
    if (nombrado && !entregado && esEste(nombre))
        ::unlinkat(carpeta, nombre.c_str(), 0);
}

bool Temporal::esEste(const std::string& como) const
{
    struct stat ahora = {};
    return ::fstatat(carpeta, como.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0 && ahora.st_dev == datos.st_dev &&
        ahora.st_ino == datos.st_ino;
}

bool Temporal::heredarDe(int origen, const struct stat& previo)
{
    // Marked before heredar can change the owner; a refused mark leaves marcado false and the
    // inheriting still goes ahead.
    if (previo.st_uid != ::geteuid())
        marcado = marcarResto(fd.get(), nombre);
    return heredar(origen, previo, fd.get());
}

bool Temporal::enlazar(const std::string& como) const
{
    // Linking a descriptor directly may need a privilege the program lacks;
    // the process's own view of its descriptors does not.
    return ::linkat(fd.get(), "", carpeta, como.c_str(), AT_EMPTY_PATH) == 0 ||
        ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd.get())).c_str(), carpeta, como.c_str(),
                 AT_SYMLINK_FOLLOW) == 0;
}

bool Temporal::nombrar()
{
    if (!nombrado)
        nombrado = enlazar(nombre) || esEste(nombre);
    return nombrado;
}

bool Temporal::enlazarComo(const std::string& como) const
{
    // nombrado stays false even on success, so the destructor does not unlink como.
    return !nombrado && enlazar(como);
}

void Temporal::entregar()
{
    entregado = true;
    if (marcado)
        quitarMarca(fd.get());
}
