// Makes one allocation fail. Linking this replaces the global operator new of the whole process,
// which must have one thread only.
#pragma once

#include <cstddef>

namespace whole {

// While it lives, the allocation after the first `successes` throws std::bad_alloc. If `lasting`,
// so does every later one.
class FailingAllocation {
 public:
  FailingAllocation(std::size_t successes, bool lasting);
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  ~FailingAllocation();

  bool hasStruck() const noexcept { return m_attempts > m_successes; }

  // Null for a failure.
  static void* allocate(std::size_t size) noexcept;

 private:
  std::size_t m_successes;
  bool m_lasting;
  std::size_t m_attempts = 0;
};

}  // namespace whole
