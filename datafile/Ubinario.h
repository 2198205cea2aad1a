#pragma once

#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The fixed-width values of the data file: little-endian, no padding, written
// and read one field at a time whatever the machine's own byte order. Every
// guardar and cargar of the model goes through these helpers.
//
// The reader never trusts a count. The bytes that remain in the file travel
// with the stream itself (in one of its iword slots): leerFicheroRegular records
// the file's size when it opens it, every read takes its bytes off, and a count is
// checked against what remains (in 64 bits, so count x size cannot overflow)
// before anything is allocated or looped over. A read that the rest of the file
// cannot satisfy sets failbit and reads nothing, so callers stop at the first
// failure.
namespace binario {

static_assert(CHAR_BIT == 8);
static_assert(sizeof(long) >= sizeof(std::int64_t), "the remaining byte count is kept in a long");

// The values of the file: int32, uint32 and byte. Enumerations and bool are
// converted by their callers, so their width is always explicit.
template <class T>
concept Campo = std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> || std::same_as<T, std::uint8_t>;

// Writes valor into its sizeof(T) bytes at destino, least significant first.
template <Campo T>
void codificar(char* destino, T valor)
{
    const auto bits = static_cast<std::make_unsigned_t<T>>(valor);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        destino[i] = static_cast<char>(static_cast<unsigned char>(bits >> (8 * i)));
}

// The value whose sizeof(T) bytes start at origen, least significant first.
template <Campo T>
[[nodiscard]] T decodificar(const char* origen)
{
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(origen[i])) << (8 * i);
    return static_cast<T>(bits); // two's complement since C++20
}

inline void escribirBytes(std::ostream& out, const char* bytes, std::size_t n)
{
    out.write(bytes, static_cast<std::streamsize>(n));
}

template <Campo T>
void escribir(std::ostream& out, T valor)
{
    char bytes[sizeof(T)];
    codificar(bytes, valor);
    escribirBytes(out, bytes, sizeof(T));
}

// A text: its length as int32, then its bytes exactly as held. A text longer
// than an int32 can say is refused (failbit) rather than written with a
// length that lies.
inline void escribirTexto(std::ostream& out, const std::string& texto)
{
    if (texto.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        out.setstate(std::ios::failbit);
        return;
    }
    escribir(out, static_cast<std::int32_t>(texto.size()));
    escribirBytes(out, texto.data(), texto.size());
}

namespace detalle {
inline int ranuraRestantes()
{
    static const int ranura = std::ios_base::xalloc();
    return ranura;
}
} // namespace detalle

// Records that n bytes remain to be read from in. The slot holds n + 1 so that
// its initial 0 still means "not measured".
inline void fijarRestantes(std::istream& in, std::uint64_t n)
{
    const auto maximo = static_cast<std::uint64_t>(std::numeric_limits<long>::max() - 1);
    in.iword(detalle::ranuraRestantes()) = static_cast<long>((n < maximo ? n : maximo) + 1);
}

// The bytes left between the read position and the end of the file. A stream
// that nobody measured is measured now, once; one that cannot be measured
// (not a seekable file) counts as empty, so nothing is read from it.
inline std::uint64_t restantes(std::istream& in)
{
    long& ranura = in.iword(detalle::ranuraRestantes());
    if (ranura == 0) {
        std::uint64_t n = 0;
        const std::istream::pos_type aqui = in.tellg();
        if (aqui != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
            const std::istream::pos_type fin = in.tellg();
            if (fin != std::istream::pos_type(-1) && fin >= aqui)
                n = static_cast<std::uint64_t>(fin - aqui);
            in.seekg(aqui);
        }
        fijarRestantes(in, n);
        return n;
    }
    return static_cast<std::uint64_t>(ranura - 1);
}

// True when the rest of the file can hold cuenta records of tamano bytes each.
// Otherwise sets failbit: the file announces more than it holds.
[[nodiscard]] inline bool caben(std::istream& in, std::uint64_t cuenta, std::uint64_t tamano)
{
    const std::uint64_t quedan = restantes(in);
    const bool cabe = in.good() && (tamano == 0 || cuenta <= quedan / tamano);
    if (!cabe)
        in.setstate(std::ios::failbit);
    return cabe;
}

// Reads exactly n bytes into destino, or nothing, with failbit set, when the
// stream has already failed or the file holds fewer than n.
[[nodiscard]] inline bool leerBytes(std::istream& in, char* destino, std::size_t n)
{
    if (!caben(in, n, 1))
        return false;
    const auto leidos = in.rdbuf()->sgetn(destino, static_cast<std::streamsize>(n));
    if (leidos != static_cast<std::streamsize>(n)) {
        in.setstate(std::ios::failbit | std::ios::eofbit);
        fijarRestantes(in, 0);
        return false;
    }
    fijarRestantes(in, restantes(in) - n);
    return true;
}

template <Campo T>
[[nodiscard]] bool leer(std::istream& in, T& valor)
{
    char bytes[sizeof(T)];
    if (!leerBytes(in, bytes, sizeof(T)))
        return false;
    valor = decodificar<T>(bytes);
    return true;
}

// A text as escribirTexto writes it; a length of 0 or less gives the empty
// text. texto is only changed by a complete read.
[[nodiscard]] inline bool leerTexto(std::istream& in, std::string& texto)
{
    std::int32_t longitud = 0;
    if (!leer(in, longitud))
        return false;
    if (longitud <= 0) {
        texto.clear();
        return true;
    }
    const auto n = static_cast<std::size_t>(longitud);
    if (!caben(in, n, 1))
        return false;
    std::string leido(n, '\0');
    if (!leerBytes(in, leido.data(), n))
        return false;
    texto = std::move(leido);
    return true;
}

// Writes cuenta records of a fixed size gathered in one buffer, one stream
// write per buffer-full rather than per record: a waiting queue can hold
// millions.
class EscritorRegistros {
public:
    EscritorRegistros(std::ostream& destino, std::uint64_t cuenta, std::size_t tamanoRegistro)
        : out(destino),
          tamano(tamanoRegistro),
          buffer(static_cast<std::size_t>(cuenta < POR_BLOQUE ? cuenta : POR_BLOQUE) * tamanoRegistro)
    {}

    // Room for the next record, valid until the next call.
    [[nodiscard]] char* siguiente()
    {
        if (usados + tamano > buffer.size()) {
            volcar();
            if (buffer.size() < tamano) // more records than announced
                buffer.resize(tamano);
        }
        char* sitio = buffer.data() + usados;
        usados += tamano;
        return sitio;
    }

    // Writes what was gathered; call it once after the last record.
    void volcar()
    {
        escribirBytes(out, buffer.data(), usados);
        usados = 0;
    }

private:
    static constexpr std::uint64_t POR_BLOQUE = 4096;
    std::ostream& out;
    std::size_t tamano;
    std::vector<char> buffer;
    std::size_t usados = 0;
};

// Reads cuenta records of a fixed size, one stream read per block of them.
// The count is checked against the rest of the file before anything else, and
// the buffer never grows past one block.
class LectorRegistros {
public:
    LectorRegistros(std::istream& origen, std::uint64_t cuenta, std::size_t tamanoRegistro)
        : in(origen), quedan(cuenta), tamano(tamanoRegistro)
    {
        if (!caben(in, cuenta, tamano))
            quedan = 0;
    }

    // The next record's bytes, valid until the next call; null after the last
    // record or a failed read (the stream then says which).
    [[nodiscard]] const char* siguiente()
    {
        if (leido == enBuffer) {
            const std::uint64_t bloque = quedan < POR_BLOQUE ? quedan : POR_BLOQUE;
            if (bloque == 0)
                return nullptr;
            buffer.resize(static_cast<std::size_t>(bloque) * tamano);
            if (!leerBytes(in, buffer.data(), buffer.size())) {
                quedan = 0;
                return nullptr;
            }
            quedan -= bloque;
            leido = 0;
            enBuffer = buffer.size();
        }
        const char* registro = buffer.data() + leido;
        leido += tamano;
        return registro;
    }

private:
    static constexpr std::uint64_t POR_BLOQUE = 4096;
    std::istream& in;
    std::uint64_t quedan;
    std::size_t tamano;
    std::vector<char> buffer;
    std::size_t leido = 0;
    std::size_t enBuffer = 0;
};

} // namespace binario
