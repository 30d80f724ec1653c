// The host's message catalogue: the sentences behind components and keys. Constant, so any thread
// may read it.
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/message.hpp"

namespace resource_core {

// In `text`, "{0}" stands for the first argument, "{1}" for the second, and so on.
struct CatalogEntry {
  std::string_view component;
  std::string_view key;
  std::string_view text;
};

// `text` with the arguments of `message` filled in, as UTF-8.
std::string fillText(std::string_view text, const BaseMsgID& message);

// The catalogue's sentence for `message`. One that the catalogue lacks is spelled out as its
// identifier and its arguments.
std::string catalogText(const BaseMsgID& message);

}  // namespace resource_core
