// Inserting into a vector of handles, and erasing from one, by shifting bytes. `std::vector` would
// move the handles one at a time, and look at each for a count to release.
//
// This rests on a handle being one pointer that nothing points back at: its bytes mean the same at
// any address. They are only rotated, so each handle is still there exactly once.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/modeling/element.hpp"

namespace wz::zero::internal {

// Moves the handle at `from` to `to`; those in between close the gap.
template <class X>
void relocate(X* from, X* to) noexcept {
  static_assert(std::derived_from<X, Element> && !std::is_polymorphic_v<X>);
  static_assert(sizeof(X) == sizeof(ElementImpl*) && std::is_standard_layout_v<X>);

  std::byte travelling[sizeof(X)];
  std::memcpy(travelling, from, sizeof(X));
  if (from < to) {
    std::memmove(static_cast<void*>(from), from + 1,
                 static_cast<std::size_t>(to - from) * sizeof(X));
  } else {
    std::memmove(static_cast<void*>(to + 1), to, static_cast<std::size_t>(from - to) * sizeof(X));
  }
  std::memcpy(static_cast<void*>(to), travelling, sizeof(X));
}

template <class X>
void insertHandle(std::vector<X>& handles, std::size_t slot, X handle) {
  handles.push_back(std::move(handle));
  relocate(&handles.back(), &handles[slot]);
}

template <class X>
void eraseHandle(std::vector<X>& handles, std::size_t slot) noexcept {
  relocate(&handles[slot], &handles.back());
  handles.pop_back();
}

}  // namespace wz::zero::internal
