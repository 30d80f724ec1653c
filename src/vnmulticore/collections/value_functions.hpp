// How enumerations travel in a `wz::zero::Value`: alone, optional, in a sequence or in a set. Text,
// numbers and element handles are the framework's own, in platform/modeling/value.hpp.
#pragma once

#include <boost/optional.hpp>
#include <cstdint>
#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/modeling/value.hpp"

namespace wz::zero {

// Defined for each enumeration of the data model, with `kName`: its dotted name in the registry.
template <class E>
struct EnumTraits;

template <class E>
concept Enumeration = std::is_enum_v<E> && requires { EnumTraits<E>::kName; };

// Looked up at every call, because the registry may have replaced the type. Empty if it has none.
meta::Type findRegisteredType(std::u16string_view name);

// The model type of values that are represented as `T`.
template <Enumeration E>
meta::Type modelTypeOf() {
  return findRegisteredType(EnumTraits<E>::kName);
}
template <Primitive T>
meta::Type modelTypeOf() {
  return meta::standardType<T>();
}

// The payload is the literal's value, widened with its sign.
template <Enumeration E>
struct ValueTraits<E> {
  static bool accepts(const ValueMeta& value) {
    return value.getKind() == Value::kSingle && value.getType() == modelTypeOf<E>();
  }
  static E read(const Value& value) {
    return static_cast<E>(static_cast<std::int32_t>(value.payloadAs<std::uint64_t>()));
  }
  static Value build(const meta::Type& type, E literal) {
    return Value::holding({type, Value::kSingle}, static_cast<std::uint64_t>(literal));
  }
};

template <Enumeration E>
struct ValueTraits<boost::optional<E>> {
  static bool accepts(const ValueMeta& value) {
    return value.getKind() <= Value::kSingle && value.getType() == modelTypeOf<E>();
  }
  static boost::optional<E> read(const Value& value) { return ValueTraits<E>::read(value); }
  static Value build(const meta::Type& type, const boost::optional<E>& literal) {
    return literal ? ValueTraits<E>::build(type, *literal) : Value::createEmptyOptional(type);
  }
};

template <class Container, Value::Kind kind>
struct EnumContainerTraits {
  static bool accepts(const ValueMeta& value) {
    return value.getKind() == kind && !value.isManaged() &&
           value.getType() == modelTypeOf<typename Container::value_type>();
  }
  static Container read(const Value& value) { return value.payloadAs<Container>(); }
  static Value build(const meta::Type& type, Container literals) {
    Value value = Value::holding({type, kind}, std::move(literals),
                                 Value::typeMapperBasedExtractor<Container>);
    value.setUnmanaged();
    return value;
  }
};

template <Enumeration E>
struct ValueTraits<std::vector<E>> : EnumContainerTraits<std::vector<E>, Value::kSequence> {};
template <Enumeration E>
struct ValueTraits<std::set<E>> : EnumContainerTraits<std::set<E>, Value::kSet> {};

// Single values of one enumeration as one sequence or set of `type`.
template <class Container>
Value combineValues(const meta::Type& type, const std::vector<Value>& values) {
  Container literals;
  for (const Value& value : values) {
    literals.insert(literals.end(), value.getValue<typename Container::value_type>());
  }
  return Value::create(type, std::move(literals));
}

std::uint64_t combineHash(std::uint64_t hash, std::uint64_t entry) noexcept;

template <class Container>
  requires Enumeration<typename Container::value_type>
struct PayloadHash<Container> {
  std::uint64_t operator()(const Container& literals) const {
    std::uint64_t hash = 0;
    for (const auto literal : literals)
      hash = combineHash(hash, static_cast<std::uint64_t>(literal));
    return hash;
  }
};

}  // namespace wz::zero
