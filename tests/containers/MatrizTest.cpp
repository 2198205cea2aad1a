// The matrix (containers/Utmatriz.h): cells inside and outside, resizing,
// and sizes too large to hold refused before anything is allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>

#include "containers/Utmatriz.h"

namespace {

TEST(Matriz, NewMatrixHoldsTheInitialValueEverywhere)
{
    matrizBool m(3, 4, false);
    EXPECT_EQ(m.getFilas(), 3u);
    EXPECT_EQ(m.getColumnas(), 4u);
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 4; ++j) {
            // Starts as the opposite of the expected value, so a read that reports success without
            // writing is noticed.
            bool v = true;
            ASSERT_TRUE(m.consultarCasilla(i, j, v));
            EXPECT_FALSE(v);
        }
}

TEST(Matriz, CellsOutsideAreRejectedWithoutTouchingAnything)
{
    struct Caso {
        std::uint32_t i, j;
    };
    // -1 is how a caller's negative int arrives.
    const Caso casos[] = {{3, 0}, {0, 4}, {3, 4}, {static_cast<std::uint32_t>(-1), 0}, {0, UINT32_MAX}};
    matrizBool m(3, 4, true);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j);
        EXPECT_FALSE(m.casillaValida(c.i, c.j));
        // The cells hold true, so v staying false shows that a refused read writes nothing.
        bool v = false;
        EXPECT_FALSE(m.consultarCasilla(c.i, c.j, v));
        EXPECT_FALSE(v);
        EXPECT_FALSE(m.modificarCasilla(c.i, c.j, false));
    }
}

TEST(Matriz, ModificarCasillaChangesOnlyThatCell)
{
    matrizBool m(3, 4, false);
    ASSERT_TRUE(m.modificarCasilla(2, 3, true));
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 4; ++j) {
            bool v = false;
            ASSERT_TRUE(m.consultarCasilla(i, j, v));
            EXPECT_EQ(v, i == 2 && j == 3);
        }
}

TEST(Matriz, ResizingReplacesTheStorage)
{
    Matriz<std::string> m(3, 4, std::string(50, 'x')); // heap-held cells, so a leak shows
    // Without rows no cell is valid, yet the column count is still kept.
    m.redimensionar(0, 5);
    EXPECT_EQ(m.getFilas(), 0u);
    EXPECT_EQ(m.getColumnas(), 5u);
    EXPECT_FALSE(m.casillaValida(0, 0));

    m.redimensionar(2, 2);
    EXPECT_TRUE(m.modificarCasilla(1, 1, "y"));
    EXPECT_FALSE(m.casillaValida(2, 0));
    m.inicializar(1, 3, "z");
    std::string v;
    EXPECT_TRUE(m.consultarCasilla(0, 2, v));
    EXPECT_EQ(v, "z");
}

TEST(Matriz, SizeBeyondAddressableMemoryIsRefusedBeforeAllocating)
{
    // The cell count of the largest sizes overflows 32 bits, and even 64-bit
    // bytes for wide cells; nothing may be allocated for it.
    Matriz<std::uint64_t> m(2, 2, 7);
    // The product of the sizes is just under 2^64 cells, and eight bytes for each goes far beyond
    // it. The refused call leaves a 0 by 0 matrix, not the old 2 by 2, and inicializar makes it
    // usable again.
    EXPECT_THROW(m.redimensionar(UINT32_MAX, UINT32_MAX), std::bad_array_new_length);
    EXPECT_EQ(m.getFilas(), 0u);
    EXPECT_EQ(m.getColumnas(), 0u);
    m.inicializar(2, 2, 8);
    std::uint64_t v = 0;
    EXPECT_TRUE(m.consultarCasilla(1, 1, v));
    EXPECT_EQ(v, 8u);

    EXPECT_THROW(matrizBool(UINT32_MAX, UINT32_MAX, false), std::bad_array_new_length);
}

} // namespace
