// The allocation rule for objects that are handed over to the host.
#pragma once

#include <cstddef>

// Releases memory that came from `calloc`.
void zqFree(void* memory) noexcept;

namespace foundation::core {

// Objects of a derived class come zero-filled from `calloc` and go back through `zqFree`, by way
// of plain `new` and `delete`. A failed allocation throws through `except::bad_alloc()`.
struct HostAllocated {
  static void* operator new(std::size_t size);
  static void operator delete(void* memory) noexcept;
};

}  // namespace foundation::core
