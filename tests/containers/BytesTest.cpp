// The fixed-width values every layer stores (containers/Ubytes.h): each is
// stored least significant byte first and reads back as it was, a read of n
// bytes takes exactly n or fails, and what a stream has left is asked
// without moving its read.
#include "containers/Ubytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

template <class T>
std::string codificado(T v)
{
    char bytes[sizeof(T)];
    binario::codificar(bytes, v);
    return std::string(bytes, sizeof(T));
}

// v is stored as bytes, and those bytes read back as v.
template <class T>
void compruebaCampo(T v, const std::string& bytes)
{
    SCOPED_TRACE(testing::Message() << "value " << +v);
    EXPECT_EQ(codificado(v), bytes);
    EXPECT_EQ(binario::decodificar<T>(bytes.data()), v);
}

TEST(Bytes, FixedWidthValuesAreStoredLeastSignificantByteFirst)
{
    compruebaCampo<std::uint32_t>(0x01020304u, std::string("\x04\x03\x02\x01", 4));
    compruebaCampo<std::uint32_t>(std::numeric_limits<std::uint32_t>::max(), std::string("\xFF\xFF\xFF\xFF", 4));
    compruebaCampo<std::int32_t>(-2, std::string("\xFE\xFF\xFF\xFF", 4));
    compruebaCampo<std::int32_t>(std::numeric_limits<std::int32_t>::min(), std::string("\0\0\0\x80", 4));
    compruebaCampo<std::int32_t>(std::numeric_limits<std::int32_t>::max(), std::string("\xFF\xFF\xFF\x7F", 4));
    compruebaCampo<std::uint8_t>(0x80, std::string("\x80", 1));
}

TEST(Bytes, AReadTakesExactlyItsBytesOrFails)
{
    std::istringstream exacto(std::string("abcd"), std::ios::binary);
    char leidos[4] = {};
    ASSERT_TRUE(binario::leerBytes(exacto, leidos, 4));
    EXPECT_EQ(std::string(leidos, 4), "abcd");
    EXPECT_EQ(binario::restantes(exacto), 0u) << "the stream is spent";

    std::istringstream corto(std::string("abc"), std::ios::binary);
    EXPECT_FALSE(binario::leerBytes(corto, leidos, 4));
    EXPECT_TRUE(corto.fail());
    EXPECT_FALSE(binario::leerBytes(corto, leidos, 1)) << "a failed stream gives nothing more";
}

TEST(Bytes, WhatIsLeftIsAskedWithoutMovingTheRead)
{
    std::istringstream in(std::string("0123456789"), std::ios::binary);
    char parte[3] = {};
    ASSERT_TRUE(binario::leerBytes(in, parte, 3));
    EXPECT_EQ(binario::restantes(in), 7u);
    EXPECT_EQ(binario::restantes(in), 7u) << "asked twice";
    char siguiente = 0;
    ASSERT_TRUE(binario::leerBytes(in, &siguiente, 1));
    EXPECT_EQ(siguiente, '3');

    in.setstate(std::ios::failbit);
    EXPECT_EQ(binario::restantes(in), 0u) << "a failed stream has nothing left";
}

} // namespace
