// The three text forms of an enumeration's values. A value without a literal is written without an
// error, and does not read back: text that gives no literal throws `boost::bad_lexical_cast`.
// Serializers never change, so any thread may use them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/modeling/serializer.hpp"
#include "vnmulticore/collections/value_functions.hpp"

namespace wz::zero::meta {

namespace enum_text {

std::u16string writeName(const Enum& type, std::int32_t value);
std::int32_t readName(const Enum& type, const std::u16string& text);
// In the global locale.
std::u16string writeNumber(const Enum& type, std::int32_t value);
std::int32_t readNumber(const Enum& type, const std::u16string& text);
// The name stands in for a public identifier that is missing.
std::u16string writePublicId(const Enum& type, std::int32_t value);
std::int32_t readPublicId(const Enum& type, const std::u16string& text);

}  // namespace enum_text

template <class E>
class DefaultPropertySerializer : public PropertySerializer {
 public:
  explicit DefaultPropertySerializer(Enum type) : m_type(std::move(type)) {}

  std::u16string serializeValue(const Value& value) const override {
    return valueToText(static_cast<std::int32_t>(value.getValue<E>()));
  }
  Value parseValue(const std::u16string& text, const Type& type) const override {
    return Value::create(type, static_cast<E>(textToValue(text)));
  }
  Value parseOptionalValue(const std::u16string& text, const Type& type) const override {
    return Value::create(type, boost::make_optional(static_cast<E>(textToValue(text))));
  }
  Value createEmptyOptionalValue(const Type& type) const override {
    return Value::createEmptyOptional(type);
  }
  Value createDefaultValue(const Type& type) const override { return Value::create(type, E{}); }
  Value combineAsUnmanagedSequenceValue(const Type& type,
                                        const std::vector<Value>& values) const override {
    return combineValues<std::vector<E>>(type, values);
  }
  Value combineAsUnmanagedSetValue(const Type& type,
                                   const std::vector<Value>& values) const override {
    return combineValues<std::set<E>>(type, values);
  }

  virtual std::u16string valueToText(std::int32_t value) const = 0;
  virtual std::int32_t textToValue(const std::u16string& text) const = 0;

 protected:
  const Enum& getEnum() const noexcept { return m_type; }

 private:
  Enum m_type;
};

// A serializer whose text form is one pair of the functions above.
template <class E, auto write, auto read>
class EnumPropertySerializer final : public DefaultPropertySerializer<E> {
 public:
  using DefaultPropertySerializer<E>::DefaultPropertySerializer;

  std::u16string valueToText(std::int32_t value) const override {
    return write(this->getEnum(), value);
  }
  std::int32_t textToValue(const std::u16string& text) const override {
    return read(this->getEnum(), text);
  }
};

template <class E>
using EnumPropertySerializerAsName =
    EnumPropertySerializer<E, enum_text::writeName, enum_text::readName>;
template <class E>
using EnumPropertySerializerAsValue =
    EnumPropertySerializer<E, enum_text::writeNumber, enum_text::readNumber>;
template <class E>
using EnumPropertySerializerAsPublicId =
    EnumPropertySerializer<E, enum_text::writePublicId, enum_text::readPublicId>;

}  // namespace wz::zero::meta
