/*
 * Moves bytes between one buffer and a descriptor, in the direction fixed at construction:
 * underflow refills an exhausted buffer, while overflow and sync empty it through vaciar. The
 * first refused call sets error, which stops further system calls. Destruction writes nothing, so
 * a writer must sync last.
 */
#include "datafile/UbufferDescriptor.h"

#include <cerrno>

#include <unistd.h>

BufferDescriptor::BufferDescriptor(int abierto, Sentido s)
    : fd(abierto), sentido(s), datos(std::make_unique_for_overwrite<char[]>(TAMANO))
{
    // The empty get area sends the first read to underflow.
    if (sentido == Sentido::escritura)
        setp(datos.get(), datos.get() + TAMANO);
    else
        setg(datos.get(), datos.get(), datos.get());
}

BufferDescriptor::int_type BufferDescriptor::underflow()
{
    if (sentido != Sentido::lectura || error)
        return traits_type::eof();
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    ssize_t leidos = 0;
    do
        leidos = ::read(fd, datos.get(), TAMANO);
    while (leidos < 0 && errno == EINTR);
    if (leidos <= 0) {
        // End of file leaves error false, so fallo() tells it from a refusal.
        error = leidos < 0;
        return traits_type::eof();
    }
    setg(datos.get(), datos.get(), datos.get() + leidos);
    return traits_type::to_int_type(*gptr());
}

BufferDescriptor::int_type BufferDescriptor::overflow(int_type c)
{
    if (sentido != Sentido::escritura || !vaciar())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int BufferDescriptor::sync()
{
    return sentido == Sentido::lectura || vaciar() ? 0 : -1;
}

bool BufferDescriptor::vaciar()
{
    const char* desde = pbase();
    // A write may be partial: if 40000 of 65536 bytes go, the next pass sends 25536.
    while (!error && desde < pptr()) {
        const ssize_t escritos = ::write(fd, desde, static_cast<std::size_t>(pptr() - desde));
        if (escritos > 0)
            desde += escritos;
        else if (escritos == 0 || errno != EINTR)
            error = true;
    }
    // Bytes left after a refusal are dropped.
    setp(datos.get(), datos.get() + TAMANO);
    return !error;
}
