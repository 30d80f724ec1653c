// How a script's value becomes what a type string asks for. The scalar types are built in, and
// their values travel in a word; modules install conversions to other types. For the host's thread
// only.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/arrays/array.hpp"
#include "platform/classes/name.hpp"

namespace hobj {

// A value of a scalar type, or else the address of an array.
using Word = std::uint64_t;
static_assert(sizeof(Word) == sizeof(jxArray*));

// Integers are widened according to their sign; doubles and addresses keep their bits.
template <class T>
Word toWord(T value) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<Word>(value);
  } else {
    return std::bit_cast<Word>(value);
  }
}

// A narrow integer is the word's low bits; a `bool` is whether it has any bit set.
template <class T>
T fromWord(Word word) {
  if constexpr (std::is_integral_v<T>) {
    return static_cast<T>(word);
  } else {
    return std::bit_cast<T>(word);
  }
}

template <class T>
constexpr const char* scalarTypeName() {
  if constexpr (std::is_same_v<T, bool>) {
    return "logical scalar";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double scalar";
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    return "uint8 scalar";
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return "uint32 scalar";
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    return "uint64 scalar";
  } else {
    static_assert(std::is_same_v<T, std::int32_t>, "not a scalar type");
    return "int32 scalar";
  }
}

struct ScalarType {
  std::string_view name;
  // Takes one number that fits exactly, and refuses all else.
  Word (*fromArray)(const jxArray& array);
  jxArray (*toArray)(Word word);
};

// Null for a type whose values travel as arrays.
const ScalarType* findScalarType(std::string_view typeName);

class HOBConversion {
 public:
  virtual ~HOBConversion() = default;
  // A new array, which is the caller's. Throws if the value cannot be converted.
  virtual jxArray* convert(const jxArray* value) const = 0;
};

class HOBTypeRepository {
 public:
  // The type of every value, from which conversions usually start.
  static Name anyType();

  // Null if there is none.
  static const HOBConversion* getConversion(Name from, Name to);
  // Drops the new conversion and answers false if there is one already.
  static bool addConversion(Name from, Name to, std::unique_ptr<HOBConversion> conversion);
  static std::unique_ptr<HOBConversion> removeConversion(Name from, Name to);
  static void deleteConversions(const std::function<bool(Name to, const HOBConversion&)>& matches);
};

}  // namespace hobj
