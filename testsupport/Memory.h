#pragma once

#include <cstddef>
#include <cstdint>

// For the test programs that link zorvik_memory: the program's operator new
// and delete (every form) are replaced, so that allocations can be made to
// fail, or be counted, while a flag is set. Each such program runs on its
// own, since every allocation in it goes through here.
namespace testsupport::memory {

// While set, every allocation fails with std::bad_alloc, as when the system
// has no memory left to give.
extern bool failing;
// While set, allocations are counted in allocations and bytes.
extern bool counting;
extern std::size_t allocations;
extern std::size_t bytes;

// The bytes that allocations may still take, as under a limit on the
// process's memory: one that does not fit fails, and so does every later one
// that does not. SIZE_MAX means no limit.
extern std::size_t available;
// The allocations that may still succeed: the next one fails when it is 0.
// SIZE_MAX means no limit.
extern std::size_t allowed;
// Set to lift both limits at the first failure they cause, as when memory
// was short for a moment only.
extern bool failOnce;
// Allocations refused so far, for whatever reason, the system's included.
extern std::size_t refused;

// What operator new has handed out and not yet been given back: always
// counted, so that a leak shows as a difference between two moments.
extern std::size_t liveBlocks;
extern std::size_t liveBytes;

} // namespace testsupport::memory
