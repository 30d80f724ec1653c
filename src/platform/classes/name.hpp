// Interned names, which compare by address and last as long as the process.
//
// Like all of the class-object system, they are made on the host's thread only; nothing here locks.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace hobj {

class Name;

namespace internal {
// Empty text gives the null name.
Name makeInterned(std::string_view text);
}  // namespace internal

class Name {
 public:
  // The null name.
  Name() = default;

  std::string_view text() const { return m_text ? *m_text : std::string_view(); }
  explicit operator bool() const { return m_text != nullptr; }
  auto operator<=>(const Name&) const = default;

 private:
  friend Name internal::makeInterned(std::string_view text);
  explicit Name(const std::string& text) : m_text(&text) {}

  const std::string* m_text = nullptr;
};

}  // namespace hobj
