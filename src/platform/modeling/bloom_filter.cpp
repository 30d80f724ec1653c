#include "platform/modeling/bloom_filter.hpp"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/modeling/identifier.hpp"

namespace wz::zero {

// Eight counters for each identifier let about one stranger in twenty through.
SaturatedBloomFilter::SaturatedBloomFilter(std::size_t expectedSize)
    : m_counters(8 * expectedSize + 1) {}

void SaturatedBloomFilter::clear() noexcept { std::ranges::fill(m_counters, 0); }

bool SaturatedBloomFilter::mayContain(const boost::uuids::uuid& uuid) const noexcept {
  return std::ranges::all_of(placesOf(uuid),
                             [this](std::size_t place) { return m_counters[place] != 0; });
}

std::array<std::size_t, 2> SaturatedBloomFilter::placesOf(
    const boost::uuids::uuid& uuid) const noexcept {
  const std::size_t hash = services::hashers::WZ0Hasher<boost::uuids::uuid>{}(uuid);
  return {hash % m_counters.size(), std::rotr(hash, 32) % m_counters.size()};
}

void SaturatedBloomFilter::count(const boost::uuids::uuid& uuid, int step) noexcept {
  for (const std::size_t place : placesOf(uuid)) {
    std::uint8_t& counter = m_counters[place];
    if (counter != std::numeric_limits<std::uint8_t>::max()) {
      counter = static_cast<std::uint8_t>(counter + step);
    }
  }
}

}  // namespace wz::zero
