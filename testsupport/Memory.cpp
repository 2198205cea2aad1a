#include "testsupport/Memory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace testsupport::memory {
bool failing = false;
bool counting = false;
std::size_t allocations = 0;
std::size_t bytes = 0;
std::size_t available = SIZE_MAX;
std::size_t allowed = SIZE_MAX;
bool failOnce = false;
std::size_t refused = 0;
std::size_t liveBlocks = 0;
std::size_t liveBytes = 0;

namespace {

// Whether the limits let an allocation of n bytes through; takes its share.
bool fits(std::size_t n)
{
    const bool fits = allowed != 0 && (available == SIZE_MAX || n <= available);
    if (!fits && failOnce) {
        available = SIZE_MAX;
        allowed = SIZE_MAX;
    } else if (fits) {
        if (available != SIZE_MAX)
            available -= n;
        if (allowed != SIZE_MAX)
            --allowed;
    }
    return fits;
}

} // namespace
} // namespace testsupport::memory

void* operator new(std::size_t n)
{
    using namespace testsupport::memory;
    if (counting) {
        ++allocations;
        bytes += n;
    }
    void* p = failing || !fits(n) ? nullptr : std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) {
        ++refused;
        throw std::bad_alloc();
    }
    ++liveBlocks;
    liveBytes += ::malloc_usable_size(p);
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
    using namespace testsupport::memory;
    if (p == nullptr)
        return;
    --liveBlocks;
    liveBytes -= ::malloc_usable_size(p);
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
