#pragma once

#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>
#include <type_traits>

// Fixed-width values as the data file and the matrix store them: little-endian,
// no padding, whatever the machine's own byte order; and how many bytes a
// stream has left, asked of the stream itself. Generic, so every layer that
// stores values writes them one way.
namespace binario {

static_assert(CHAR_BIT == 8);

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

// Reads exactly n bytes into destino, or sets failbit when the stream has
// already failed or ends first. Needs no count of what is left: a short read
// is the answer.
[[nodiscard]] inline bool leerBytes(std::istream& in, char* destino, std::size_t n)
{
    if (in.good() && in.rdbuf()->sgetn(destino, static_cast<std::streamsize>(n)) == static_cast<std::streamsize>(n))
        return true;
    in.setstate(std::ios::failbit | std::ios::eofbit);
    return false;
}

// The bytes between the read position and the end, asked of the stream's
// buffer by seeking there and back; the read position does not move. A
// stream that cannot seek, or one that has failed, has none left: nothing is
// read from it, nor allocated for it. Three calls on the buffer: for a
// count, not for every field.
[[nodiscard]] inline std::uint64_t restantes(std::istream& in)
{
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || in.fail())
        return 0;
    const std::streampos aqui = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (aqui == std::streampos(-1))
        return 0;
    const std::streampos fin = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (buffer->pubseekpos(aqui, std::ios::in) != aqui) {
        in.setstate(std::ios::badbit); // the stream no longer stands where it was
        return 0;
    }
    return fin != std::streampos(-1) && fin > aqui ? static_cast<std::uint64_t>(fin - aqui) : 0;
}

} // namespace binario
