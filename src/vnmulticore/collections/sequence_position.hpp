// A place in a sequence: a random-access iterator that reads through the sequence's `derefAt`. It
// is valid until the sequence changes, and is never checked against its bounds.
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <vector>

namespace wz::zero::internal {

template <class Sequence, class T>
class SequencePosition {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = const T*;
  using reference = const T&;

  SequencePosition() = default;
  SequencePosition(const Sequence& sequence, std::size_t slot)
      : m_sequence(&sequence), m_slot(static_cast<difference_type>(slot)) {}

  std::size_t slot() const noexcept { return static_cast<std::size_t>(m_slot); }

  reference operator*() const { return m_sequence->derefAt(*this); }
  pointer operator->() const { return &**this; }
  reference operator[](difference_type offset) const { return *(*this + offset); }

  SequencePosition& operator+=(difference_type offset) noexcept {
    m_slot += offset;
    return *this;
  }
  SequencePosition& operator-=(difference_type offset) noexcept { return *this += -offset; }
  SequencePosition& operator++() noexcept { return *this += 1; }
  SequencePosition& operator--() noexcept { return *this -= 1; }
  SequencePosition operator++(int) noexcept { return ++*this - 1; }
  SequencePosition operator--(int) noexcept { return --*this + 1; }

  friend SequencePosition operator+(SequencePosition p, difference_type n) { return p += n; }
  friend SequencePosition operator+(difference_type n, SequencePosition p) { return p += n; }
  friend SequencePosition operator-(SequencePosition p, difference_type n) { return p -= n; }
  friend difference_type operator-(SequencePosition a, SequencePosition b) {
    return a.m_slot - b.m_slot;
  }
  friend auto operator<=>(const SequencePosition&, const SequencePosition&) = default;

 private:
  const Sequence* m_sequence = nullptr;
  difference_type m_slot = 0;
};

template <class T>
auto iteratorAt(std::vector<T>& slots, std::size_t slot) {
  return slots.begin() + static_cast<std::ptrdiff_t>(slot);
}

// After this, one insertion cannot fail.
template <class T>
void reserveOneMore(std::vector<T>& slots) {
  if (slots.size() == slots.capacity()) slots.reserve(2 * slots.size() + 1);
}

}  // namespace wz::zero::internal
