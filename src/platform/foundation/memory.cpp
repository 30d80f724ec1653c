#include "platform/foundation/memory.hpp"

#include <cstdlib>

#include "platform/foundation/exception.hpp"

void zqFree(void* memory) noexcept { std::free(memory); }

namespace foundation::core {

void* HostAllocated::operator new(std::size_t size) {
  void* memory = std::calloc(1, size);
  if (memory == nullptr) except::bad_alloc();
  return memory;
}

void HostAllocated::operator delete(void* memory) noexcept { zqFree(memory); }

}  // namespace foundation::core
