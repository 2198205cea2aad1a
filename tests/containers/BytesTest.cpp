// The fixed-width values every layer stores (containers/Ubytes.h): each
// round-trips least significant byte first, a read of n bytes takes exactly
// n or fails, and what a stream has left is asked without moving its read.
#include "containers/Ubytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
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

template <class T>
void compruebaIdaYVuelta(std::initializer_list<T> valores)
{
    for (const T v : valores) {
        SCOPED_TRACE(testing::Message() << "value " << +v);
        EXPECT_EQ(binario::decodificar<T>(codificado(v).data()), v);
    }
}

TEST(Bytes, FixedWidthValuesRoundTripLeastSignificantByteFirst)
{
    compruebaIdaYVuelta<std::int32_t>(
        {0, 1, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});
    compruebaIdaYVuelta<std::uint32_t>({0u, 1u, 0x01020304u, std::numeric_limits<std::uint32_t>::max()});
    compruebaIdaYVuelta<std::uint8_t>({0, 1, 0x80, 0xFF});
    EXPECT_EQ(codificado(std::uint32_t{0x01020304}), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(codificado(std::int32_t{-2}), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(codificado(std::uint8_t{0xAB}), std::string("\xAB", 1));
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
