// What loading a seat map costs: one block of cells, not one allocation per
// row. Every allocation of the program is counted, so this suite runs on its
// own.

#include "ApoyoFichero.h"
#include "testsupport/BytesCatalogo.h"

#include "model/Utavion.h"
#include "model/Utcompany.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// While set, allocations are counted.
bool contando = false;
std::size_t reservas = 0;
std::size_t bytesReservados = 0;
} // namespace

void* operator new(std::size_t n)
{
    if (contando) {
        ++reservas;
        bytesReservados += n;
    }
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// Every form is replaced: a sanitizer's runtime would otherwise serve the
// array forms itself.
void* operator new[](std::size_t n)
{
    return ::operator new(n);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace prueba;
using MemoriaMapa = ConCarpeta;

// A flight of 10^6 rows of one seat: about 1 MB of cells, which a map
// allocated row by row would take in a million allocations.
TEST_F(MemoriaMapa, LoadingAMillionRowMapTakesAHandfulOfAllocations)
{
    constexpr std::uint32_t FILAS = 1000000;
    VueloPrueba v;
    v.id = 1;
    v.filas = FILAS;
    v.columnas = 1;
    v.capacidad = static_cast<std::int32_t>(FILAS);
    escribirFichero(ruta("mapa.bin"), catalogo({v}).str());

    tCompany c;
    contando = true;
    const bool cargado = c.cargar(ruta("mapa.bin"));
    contando = false;
    ASSERT_TRUE(cargado);
    ASSERT_EQ(c.numVuelos(), 1);
    EXPECT_EQ(c.vueloEn(0)->getAvion()->getAsientos()->getFilas(), FILAS);

    EXPECT_LE(reservas, 20u);
    EXPECT_GE(bytesReservados, std::size_t{FILAS});
    EXPECT_LE(bytesReservados, std::size_t{FILAS} + 200 * 1024) << "about the cells and the read buffer";
}

} // namespace
