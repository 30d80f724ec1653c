// The record behind every error: a component of the message catalogue, a key within it, and the
// arguments that fill the catalogue's text. A plain value: copies are deep, and any thread may
// use its own.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace resource_core {

using MessageArgument = std::variant<std::int64_t, std::string, std::u16string>;

struct BaseMsgID {
  std::vector<MessageArgument> arguments;
  std::string component;
  std::string key;

  bool operator==(const BaseMsgID&) const = default;
};

// Gives `message` its component and key, and `slots` arguments that hold the integer 0.
void initMessage(BaseMsgID& message, std::string_view component, std::string_view key,
                 std::size_t slots);

// Text keeps its character width; every integer becomes a signed 64-bit one.
inline MessageArgument toArgument(std::string_view text) { return std::string(text); }
inline MessageArgument toArgument(std::u16string_view text) { return std::u16string(text); }
MessageArgument toArgument(std::integral auto number) { return static_cast<std::int64_t>(number); }

template <class... Arguments>
BaseMsgID makeMessage(std::string_view component, std::string_view key,
                      const Arguments&... arguments) {
  BaseMsgID message;
  initMessage(message, component, key, sizeof...(arguments));
  [[maybe_unused]] auto slot = message.arguments.begin();
  ((*slot++ = toArgument(arguments)), ...);
  return message;
}

}  // namespace resource_core
