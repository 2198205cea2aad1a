#include "testsupport/Memoria.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace prueba::memoria {
bool fallar = false;
bool contar = false;
std::size_t reservas = 0;
std::size_t bytes = 0;
std::size_t disponibles = SIZE_MAX;
std::size_t permitidas = SIZE_MAX;
bool unSoloFallo = false;
std::size_t fallidas = 0;
std::size_t bloquesVivos = 0;
std::size_t bytesVivos = 0;

namespace {

// Whether the limits let an allocation of n bytes through; takes its share.
bool cabe(std::size_t n)
{
    const bool cabe = permitidas != 0 && (disponibles == SIZE_MAX || n <= disponibles);
    if (!cabe && unSoloFallo) {
        disponibles = SIZE_MAX;
        permitidas = SIZE_MAX;
    } else if (cabe) {
        if (disponibles != SIZE_MAX)
            disponibles -= n;
        if (permitidas != SIZE_MAX)
            --permitidas;
    }
    return cabe;
}

} // namespace
} // namespace prueba::memoria

void* operator new(std::size_t n)
{
    using namespace prueba::memoria;
    if (contar) {
        ++reservas;
        bytes += n;
    }
    void* p = fallar || !cabe(n) ? nullptr : std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) {
        ++fallidas;
        throw std::bad_alloc();
    }
    ++bloquesVivos;
    bytesVivos += ::malloc_usable_size(p);
    return p;
}

// Every form is replaced: a sanitizer's runtime would otherwise serve the
// array and the nothrow forms itself, and what it handed out would come back
// to the delete below (GoogleTest's own nothrow allocations among them).
void* operator new[](std::size_t n)
{
    return ::operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& nothrow) noexcept
{
    return ::operator new(n, nothrow);
}
void operator delete(void* p) noexcept
{
    using namespace prueba::memoria;
    if (p == nullptr)
        return;
    --bloquesVivos;
    bytesVivos -= ::malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    ::operator delete(p);
}
void operator delete[](void* p) noexcept
{
    ::operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    ::operator delete(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    ::operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    ::operator delete(p);
}
