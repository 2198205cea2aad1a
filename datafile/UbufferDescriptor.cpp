/*
 * Moves a stream's bytes between one fixed-size block and an open descriptor, in the single
 * direction chosen at construction. Reading goes through pread at an offset tracked here, so the
 * descriptor's own position is neither used nor moved. A seek reads nothing: it shifts the
 * pointers or records a target for the next underflow. A failed read or write other than an
 * interrupted one sets error, which stops later transfers.
 */
#include "datafile/UbufferDescriptor.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

BufferDescriptor::BufferDescriptor(int abierto, Sentido s)
    : fd(abierto), sentido(s), datos(std::make_unique_for_overwrite<char[]>(TAMANO))
{
    if (sentido == Sentido::escritura) {
        setp(datos.get(), datos.get() + TAMANO);
        return;
    }
    setg(datos.get(), datos.get(), datos.get());
    struct stat datosFichero = {};
    if (::fstat(fd, &datosFichero) == 0 && S_ISREG(datosFichero.st_mode))
        tamano = datosFichero.st_size;
}

BufferDescriptor::int_type BufferDescriptor::underflow()
{
    if (sentido != Sentido::lectura || error)
        return traits_type::eof();
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const std::int64_t desde = posicion();
    ssize_t leidos = 0;
    do
        leidos = ::pread(fd, datos.get(), TAMANO, desde);
    while (leidos < 0 && errno == EINTR);
    // End of file leaves error unset, so a later call tries again; the block and any pending
    // target stay as they were.
    if (leidos <= 0) {
        error = leidos < 0;
        return traits_type::eof();
    }
    inicio = desde;
    buscada.reset();
    setg(datos.get(), datos.get(), datos.get() + leidos);
    return traits_type::to_int_type(*gptr());
}

std::int64_t BufferDescriptor::posicion() const
{
    // inicio is the file offset of the block's first byte: with inicio 4096 and 10 bytes consumed,
    // the position is 4106.
    return buscada ? *buscada : inicio + (gptr() - eback());
}

BufferDescriptor::pos_type BufferDescriptor::seekoff(off_type desplazamiento, std::ios::seekdir desde,
                                                     std::ios::openmode modo)
{
    if (sentido != Sentido::lectura || (modo & std::ios::in) == 0)
        return pos_type(off_type(-1));
    std::int64_t base = 0;
    if (desde == std::ios::cur)
        base = posicion();
    else if (desde == std::ios::end)
        base = tamano;
    if (base < 0)
        return pos_type(off_type(-1));
    return seekpos(pos_type(base + desplazamiento), modo);
}

BufferDescriptor::pos_type BufferDescriptor::seekpos(pos_type destino, std::ios::openmode modo)
{
    const auto p = static_cast<std::int64_t>(off_type(destino));
    if (sentido != Sentido::lectura || (modo & std::ios::in) == 0 || p < 0)
        return pos_type(off_type(-1));
    // The block's end counts as inside: with inicio 100 and 50 bytes held, 150 only moves the
    // pointer, while 151 becomes pending.
    if (p >= inicio && p <= inicio + (egptr() - eback())) {
        buscada.reset();
        setg(eback(), eback() + (p - inicio), egptr());
    } else {
        // Outside the buffer: its bytes stay, in case the stream comes back.
        buscada = p;
        // An exhausted get area forces the next read into underflow, which starts at buscada.
        setg(eback(), egptr(), egptr());
    }
    return destino;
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
    // write may take fewer bytes than offered, so the loop resumes after those accepted.
    while (!error && desde < pptr()) {
        const ssize_t escritos = ::write(fd, desde, static_cast<std::size_t>(pptr() - desde));
        if (escritos > 0)
            desde += escritos;
        else if (escritos == 0 || errno != EINTR)
            error = true;
    }
    setp(datos.get(), datos.get() + TAMANO);
    return !error;
}
