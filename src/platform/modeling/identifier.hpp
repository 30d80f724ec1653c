// Identifiers of elements, and of the elements that proxies stand for. Plain values.
#pragma once

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace wz::zero {

// Reads the 36-character form, in either case; anything else gives nothing.
boost::optional<boost::uuids::uuid> parseUuid(std::string_view text);

// The 36-character form, in lower case.
std::u16string formatUuid(const boost::uuids::uuid& uuid);

struct ElementId {
  std::u16string className;
  std::u16string uuid;

  bool operator==(const ElementId&) const = default;
};

struct ProxyId : ElementId {
  // The identifier of the element's model. Absent, the element is in the proxy's own model.
  boost::optional<std::u16string> model;

  bool operator==(const ProxyId&) const = default;
};

namespace services::hashers {

template <class Key>
struct WZ0Hasher;

template <>
struct WZ0Hasher<boost::uuids::uuid> {
  std::size_t operator()(const boost::uuids::uuid& uuid) const noexcept {
    return std::hash<std::string_view>{}(
        {reinterpret_cast<const char*>(uuid.begin()), uuid.size()});
  }
};

}  // namespace services::hashers
}  // namespace wz::zero

// The model takes no part in the hash.
template <>
struct std::hash<wz::zero::ProxyId> {
  std::size_t operator()(const wz::zero::ProxyId& id) const noexcept;
};
