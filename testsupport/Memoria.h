#pragma once

#include <cstddef>

// For the test programs that link zorvik_memoria: the program's operator new
// and delete (every form) are replaced, so that allocations can be made to
// fail, or be counted, while a flag is set. Each such program runs on its
// own, since every allocation in it goes through here.
namespace prueba::memoria {

// While set, every allocation fails with std::bad_alloc, as when the system
// has no memory left to give.
extern bool fallar;
// While set, allocations are counted in reservas and bytes.
extern bool contar;
extern std::size_t reservas;
extern std::size_t bytes;

} // namespace prueba::memoria
