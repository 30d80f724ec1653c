// The script's face: one C++ call for each statement of the host's language. Everything goes by
// name through the class-object system, so a caller needs no header of a module and no link to it.
//
//   auto module = host::Module::load("libkrshop.so");
//   auto model = host::construct("wz.zero.Model");  // keep it: its elements go with it
//   auto shop = host::construct("shop.Shop", model);
//   auto item = shop.call("createIntoItems", host::structure({{"name", u"pen"}}));
//   item.set("stock", 40);
//   auto count = shop.get("items").call("size").as<std::size_t>();
//
// Errors are `IMsgIDException`s. All of this is for the host's thread only.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/arrays/array.hpp"
#include "platform/arrays/reading.hpp"
#include "platform/scripting/module.hpp"

namespace host {

// What a script's variable holds. Copies share the handle objects in it, and keep them alive.
class Value {
 public:
  // The empty array, which also clears a reference.
  Value() = default;
  explicit Value(jxArray array) : m_array(std::move(array)) {}
  Value(std::u16string text) : m_array(std::move(text)) {}
  Value(const char16_t* text) : Value(std::u16string(text)) {}

  // `T` is one of the number types of `matrix::Contents`.
  template <class T>
    requires std::is_arithmetic_v<T>
  Value(T number) : m_array(jxArray::scalar(number)) {}

  Value get(std::string_view property) const;
  void set(std::string_view property, const Value& value) const;

  template <class... Arguments>
  Value call(std::string_view method, const Arguments&... arguments) const {
    return callWith(method, {*this, Value(arguments)...});
  }

  // As `std::u16string`, or as a number of a type that holds the value exactly.
  template <class T>
  T as() const {
    if constexpr (std::same_as<T, std::u16string>) {
      return matrix::toText(m_array);
    } else {
      return matrix::toNumber<T>(m_array);
    }
  }

  // An unset reference reads as an empty array.
  bool empty() const { return jxIsEmpty(&m_array); }
  std::string_view className() const { return m_array.getClassName(); }
  const jxArray& array() const { return m_array; }

  // The same class and contents; for handles, the same objects.
  bool operator==(const Value&) const = default;

 private:
  static Value callWith(std::string_view method, std::initializer_list<Value> selfAndArguments);

  jxArray m_array;
};

namespace detail {
Value construct(std::string_view className, std::initializer_list<Value> arguments);
Value call(std::string_view className, std::string_view method,
           std::initializer_list<Value> arguments);
}  // namespace detail

template <class... Arguments>
Value construct(std::string_view className, const Arguments&... arguments) {
  return detail::construct(className, {Value(arguments)...});
}

// Calls a static method, or an instance method with its object as the first argument.
template <class... Arguments>
Value call(std::string_view className, std::string_view method, const Arguments&... arguments) {
  return detail::call(className, method, {Value(arguments)...});
}

Value literal(std::string_view enumeration, std::string_view name);

Value structure(std::initializer_list<std::pair<std::string_view, Value>> fields);
Value cell(std::initializer_list<Value> values);

}  // namespace host
