#include "vnmulticore/collections/value_functions.hpp"

#include "platform/modeling/meta_registry.hpp"

namespace wz::zero {

meta::Type findRegisteredType(std::u16string_view name) {
  return meta::MetaRegistry::getInstance().getType(name);
}

// Written out, because boost::hash_combine differs from one version of Boost to the next.
std::uint64_t combineHash(std::uint64_t hash, std::uint64_t entry) noexcept {
  constexpr std::uint64_t kMultiplier = 0xc6a4a7935bd1e995;
  entry *= kMultiplier;
  entry ^= entry >> 47;
  entry *= kMultiplier;
  return (hash ^ entry) * kMultiplier + 0xe6546b64;
}

}  // namespace wz::zero
