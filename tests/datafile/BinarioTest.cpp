// The data file's values (datafile/Ubinario.h) on their own: fields, texts
// and blocks of records round-trip, a read that exactly fits succeeds and one
// a byte short fails without touching its result, and no count, however
// large, makes the reader allocate or loop (caben). The fixed-width encoding
// under them is containers/Ubytes.h's (tests/containers/BytesTest.cpp).
#include "datafile/Ubinario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Takes the bytes by value and moves them into the stream, so each call gives an independent
// stream at its start, with its own position and error flags.
std::istringstream entrada(std::string bytes)
{
    return std::istringstream(std::move(bytes), std::ios::binary);
}

// The bytes of v written alone.
template <class T>
std::string bytesDe(T v)
{
    std::ostringstream out(std::ios::binary);
    binario::escribir(out, v);
    return out.str();
}

// Both reads start from the same written bytes: the whole field, then the field without its last
// byte.
template <class T>
void compruebaCampo(std::initializer_list<T> valores)
{
    for (const T v : valores) {
        // The unary plus promotes a std::uint8_t to int, so the trace shows 128 rather than a raw
        // character.
        SCOPED_TRACE(testing::Message() << "value " << +v);
        const std::string bytes = bytesDe(v);
        // Must hold before the cut below: with no bytes, size() - 1 would wrap and substr would
        // cut nothing.
        ASSERT_EQ(bytes.size(), sizeof(T));
        // Exactly the field: read whole, and the file is then spent.
        auto in = entrada(bytes);
        T leido{};
        EXPECT_TRUE(binario::leer(in, leido));
        EXPECT_EQ(leido, v);
        EXPECT_EQ(binario::restantes(in), 0u);
        // One byte short: refused, nothing changed.
        auto corto = entrada(bytes.substr(0, bytes.size() - 1));
        // 7 is in none of the lists passed in, so a short read that stored even part of its value
        // would show.
        T intacto = T{7};
        EXPECT_FALSE(binario::leer(corto, intacto));
        EXPECT_TRUE(corto.fail());
        EXPECT_EQ(intacto, T{7});
    }
}

TEST(Binario, FieldsRoundTripLittleEndianAndAByteShortFails)
{
    compruebaCampo<std::int32_t>(
        {0, 1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});
    compruebaCampo<std::uint32_t>({0u, 1u, 0x01020304u, std::numeric_limits<std::uint32_t>::max()});
    compruebaCampo<std::uint8_t>({0, 1, 0x80, 0xFF});
    // The round trip alone would pass with any consistent byte order, so the bytes themselves are
    // compared, lowest first: -2 is 0xFFFFFFFE and starts with FE.
    EXPECT_EQ(bytesDe(std::uint32_t{0x01020304}), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(bytesDe(std::int32_t{-2}), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST(Binario, ATextIsItsLengthThenItsBytes)
{
    // The explicit length 3 keeps the zero byte inside the text, which must be counted and not end
    // it: 3, 0, 0, 0, then 'a', 0, 'b'.
    for (const std::string& texto : {std::string(), std::string("M\xE1laga"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(texto);
        std::ostringstream out(std::ios::binary);
        binario::escribirTexto(out, texto);
        const std::string bytes = out.str();
        EXPECT_EQ(bytes, bytesDe(static_cast<std::int32_t>(texto.size())) + texto);

        auto in = entrada(bytes);
        std::string leido = "antes";
        EXPECT_TRUE(binario::leerTexto(in, leido));
        EXPECT_EQ(leido, texto);

        // For the empty text the cut falls in the four length bytes; for the others the length is
        // whole and the last character is missing.
        auto corto = entrada(bytes.substr(0, bytes.size() - 1));
        std::string intacto = "antes";
        EXPECT_FALSE(binario::leerTexto(corto, intacto));
        EXPECT_EQ(intacto, "antes");
    }
}

TEST(Binario, ATextLengthBeyondTheFileIsRefusedBeforeAllocating)
{
    // Lengths of zero or less read as the empty text; a huge one fails at once.
    for (const std::int32_t longitud : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        auto in = entrada(bytesDe(longitud) + "xyz");
        std::string leido = "antes";
        EXPECT_TRUE(binario::leerTexto(in, leido));
        EXPECT_EQ(leido, "");
    }
    // The length claims 2147483647 bytes and only three follow.
    auto in = entrada(bytesDe(std::numeric_limits<std::int32_t>::max()) + "xyz");
    std::string leido = "antes";
    EXPECT_FALSE(binario::leerTexto(in, leido));
    EXPECT_EQ(leido, "antes");
}

// Records of 3 bytes; more than one block of them, so the block edge is crossed.
TEST(Binario, RecordBlocksReadExactlyWhatWasWritten)
{
    constexpr std::size_t kTamano = 3;
    for (const std::uint64_t cuenta : {0ull, 1ull, 4095ull, 4096ull, 4097ull, 9000ull}) {
        SCOPED_TRACE(testing::Message() << cuenta << " records");
        std::ostringstream out(std::ios::binary);
        binario::EscritorRegistros escritor(out, cuenta, kTamano);
        for (std::uint64_t k = 0; k < cuenta; ++k) {
            char* r = escritor.siguiente();
            // The first two bytes hold the record's number, low byte first: record 300 gives 0x2C
            // and 0x01. Every number below 9000 fits, so a skipped or repeated record shows.
            r[0] = static_cast<char>(k);
            r[1] = static_cast<char>(k >> 8);
            r[2] = 'r';
        }
        // siguiente hands out a record before it is filled, so the last one can only be written
        // later; volcar comes before the bytes are taken.
        escritor.volcar();
        const std::string bytes = out.str();
        ASSERT_EQ(bytes.size(), cuenta * kTamano);

        auto in = entrada(bytes);
        binario::LectorRegistros lector(in, cuenta, kTamano);
        for (std::uint64_t k = 0; k < cuenta; ++k) {
            const char* r = lector.siguiente();
            ASSERT_NE(r, nullptr) << "record " << k;
            ASSERT_EQ(r[0], static_cast<char>(k));
            ASSERT_EQ(r[1], static_cast<char>(k >> 8));
        }
        // A null pointer with the stream still good means the records ended; with fail set, as
        // below, it means they were refused.
        EXPECT_EQ(lector.siguiente(), nullptr);
        EXPECT_FALSE(in.fail());

        // With no records there is no byte to cut off.
        if (cuenta > 0) {
            // A byte short: refused before the first record.
            auto corto = entrada(bytes.substr(0, bytes.size() - 1));
            binario::LectorRegistros incompleto(corto, cuenta, kTamano);
            EXPECT_EQ(incompleto.siguiente(), nullptr);
            EXPECT_TRUE(corto.fail());
        }
    }
}

TEST(Binario, CountsNearTwoToTheSixtyFourAreRefused)
{
    const std::uint64_t maximo = std::numeric_limits<std::uint64_t>::max();
    // Multiplied in 64 bits, maximo / 4 + 1 is 2^62, and times 4 it wraps to 0, which would seem
    // to fit any file. 2^62 times 8 wraps to 0 too.
    struct Caso {
        std::uint64_t cuenta;
        std::uint64_t tamano;
    };
    // Each would overflow or pass the file if count x size were multiplied.
    for (const Caso c : {Caso{maximo, 1}, Caso{maximo, 4}, Caso{maximo / 4 + 1, 4}, Caso{std::uint64_t{1} << 62, 8},
                         Caso{maximo, 12}}) {
        SCOPED_TRACE(testing::Message() << c.cuenta << " x " << c.tamano);
        auto in = entrada(std::string(64, 'x'));
        EXPECT_FALSE(binario::caben(in, c.cuenta, c.tamano));
        EXPECT_TRUE(in.fail());
        // The refusal left the first stream failed, so the reader gets a new one.
        auto otra = entrada(std::string(64, 'x'));
        binario::LectorRegistros lector(otra, c.cuenta, static_cast<std::size_t>(c.tamano));
        EXPECT_EQ(lector.siguiente(), nullptr);
    }
    // 16 x 4 is 64, the whole file, and 17 x 4 is 68. The count that fits goes first because a
    // refusal marks the stream as failed.
    auto in = entrada(std::string(64, 'x'));
    EXPECT_TRUE(binario::caben(in, 16, 4)) << "exactly the file";
    EXPECT_FALSE(binario::caben(in, 17, 4)) << "four bytes more than the file";
}

} // namespace
