// How a seat map's cells are stored (containers/Uceldas.h): the sizes, then
// a byte per cell; any byte but 0 reads as taken, and sizes whose cells the
// rest of the stream cannot hold are refused with the sizes.
#include "containers/Uceldas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::istringstream entrada(std::string bytes)
{
    return std::istringstream(std::move(bytes), std::ios::binary);
}

// The four bytes of v, as the file holds them.
std::string bytesDe(std::uint32_t v)
{
    char bytes[4];
    binario::codificar(bytes, v);
    return std::string(bytes, 4);
}

TEST(Celdas, SeatCellsAreABytePerCellAndAnyNonZeroByteIsTaken)
{
    const binario::CeldasBool codec;
    std::ostringstream out(std::ios::binary);
    codec.escribirTamanos(out, 2, 3);
    const bool celdas[] = {false, true, false, true, true, false};
    codec.escribirCeldas(out, celdas, 6);
    EXPECT_EQ(out.str(), bytesDe(std::uint32_t{2}) + bytesDe(std::uint32_t{3}) + std::string("\0\1\0\1\1\0", 6));

    auto in = entrada(bytesDe(std::uint32_t{2}) + bytesDe(std::uint32_t{3}) + std::string("\0\x7F\0\xFF\1\0", 6));
    std::uint32_t filas = 0;
    std::uint32_t columnas = 0;
    ASSERT_TRUE(codec.leerTamanos(in, filas, columnas));
    bool leidas[6] = {};
    ASSERT_TRUE(codec.leerCeldas(in, leidas, 6));
    EXPECT_EQ(std::vector<bool>(leidas, leidas + 6), std::vector<bool>(celdas, celdas + 6));

    // Sizes whose cells the file cannot hold are refused with the sizes.
    auto corto = entrada(bytesDe(std::uint32_t{2}) + bytesDe(std::uint32_t{3}) + std::string(5, '\0'));
    EXPECT_FALSE(codec.leerTamanos(corto, filas, columnas));
    auto enorme = entrada(bytesDe(std::uint32_t{0xFFFFFFFF}) + bytesDe(std::uint32_t{0xFFFFFFFF}));
    EXPECT_FALSE(codec.leerTamanos(enorme, filas, columnas));
}

} // namespace
