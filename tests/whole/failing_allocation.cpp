#include "whole/failing_allocation.hpp"

#include <cstdlib>
#include <new>

namespace whole {
namespace {

FailingAllocation* current = nullptr;

}  // namespace

FailingAllocation::FailingAllocation(std::size_t successes, bool lasting)
    : m_successes(successes), m_lasting(lasting) {
  current = this;
}

FailingAllocation::~FailingAllocation() { current = nullptr; }

// By way of malloc, so that AddressSanitizer still finds leaks and stray accesses.
void* FailingAllocation::allocate(std::size_t size) noexcept {
  if (current != nullptr) {
    const bool hadStruck = current->hasStruck();
    ++current->m_attempts;
    if (hadStruck ? current->m_lasting : current->hasStruck()) return nullptr;
  }
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace whole

// A sanitizer brings its own version of each form, so none can be left to call another.
void* operator new(std::size_t size) {
  if (void* memory = whole::FailingAllocation::allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return whole::FailingAllocation::allocate(size);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
