#include "testsupport/Memoria.h"

#include <cstdlib>
#include <new>

namespace prueba::memoria {
bool fallar = false;
bool contar = false;
std::size_t reservas = 0;
std::size_t bytes = 0;
} // namespace prueba::memoria

void* operator new(std::size_t n)
{
    using namespace prueba::memoria;
    if (contar) {
        ++reservas;
        bytes += n;
    }
    void* p = fallar ? nullptr : std::malloc(n == 0 ? 1 : n);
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
