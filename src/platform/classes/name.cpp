#include "platform/classes/name.hpp"

#include <functional>
#include <set>

namespace hobj {

Name internal::makeInterned(std::string_view text) {
  // Like the system's other registries, never destroyed: static objects may use it at exit.
  static auto& names = *new std::set<std::string, std::less<>>;
  if (text.empty()) return {};
  const auto known = names.find(text);
  return Name(known != names.end() ? *known : *names.emplace(text).first);
}

}  // namespace hobj
