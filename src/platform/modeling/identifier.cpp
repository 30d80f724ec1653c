/*
 * Converts identifiers between bytes and text, and hashes the identifiers of proxies.
 */
#include "platform/modeling/identifier.hpp"

#include <algorithm>
#include <boost/container_hash/hash.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cctype>

#include "platform/foundation/unicode.hpp"

namespace wz::zero {

boost::optional<boost::uuids::uuid> parseUuid(std::string_view text) {
  constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  const auto fits = [](unsigned char given, char wanted) {
    return wanted == '-' ? given == '-' : std::isxdigit(given) != 0;
  };
  // `string_generator` also reads other forms, such as braces, and throws on bad text. Matching
  // the shape first rules out both, and a text of 35 or 37 characters fails here too.
  if (!std::ranges::equal(text, kShape, fits)) return boost::none;
  return boost::uuids::string_generator{}(text.begin(), text.end());
}

std::u16string formatUuid(const boost::uuids::uuid& uuid) {
  return bq::i18n::utf8_to_ustring(to_string(uuid));
}

}  // namespace wz::zero

std::size_t std::hash<wz::zero::ProxyId>::operator()(const wz::zero::ProxyId& id) const noexcept {
  // Identifiers that differ only in their model share a hash and are told apart by `==`.
  std::size_t seed = std::hash<std::u16string>{}(id.className);
  boost::hash_range(seed, id.uuid.begin(), id.uuid.end());
  return seed;
}
