// A quick test that an identifier is not in a collection. It counts, so identifiers can be removed
// again; a counter that has once been full stays full, so it never denies one that is there.
#pragma once

#include <array>
#include <boost/uuid/uuid.hpp>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wz::zero {

class SaturatedBloomFilter {
 public:
  explicit SaturatedBloomFilter(std::size_t expectedSize);

  void add(const boost::uuids::uuid& uuid) noexcept { count(uuid, +1); }
  // Only for an identifier that was added.
  void remove(const boost::uuids::uuid& uuid) noexcept { count(uuid, -1); }
  void clear() noexcept;
  bool mayContain(const boost::uuids::uuid& uuid) const noexcept;

 private:
  std::array<std::size_t, 2> placesOf(const boost::uuids::uuid& uuid) const noexcept;
  void count(const boost::uuids::uuid& uuid, int step) noexcept;

  std::vector<std::uint8_t> m_counters;
};

}  // namespace wz::zero
