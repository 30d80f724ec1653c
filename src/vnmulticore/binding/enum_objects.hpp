// The values of an enumeration as scripts see them: objects of its class, built on 32-bit integers.
// An array that a function here makes is the caller's. For the host's thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/arrays/array.hpp"
#include "platform/scripting/elements.hpp"
#include "vnmulticore/metamodel/enumerations.hpp"
#include "vnmulticore/metamodel/meta_package.hpp"

namespace vnmulticore::bx {

template <wz::zero::Enumeration E>
const wz::zero::meta::Enum& metaEnum() {
  using namespace metamodel;
  constexpr std::size_t position = positionIf(kEnums, [](const TypeRow& row) {
    return std::ranges::equal(wz::zero::EnumTraits<E>::kName.substr(kPackageName.size() + 1),
                              row.name);
  });
  return MetaPackageLibkrvnmulticore::getInstance()->enums[position];
}

template <wz::zero::Enumeration E>
const char* scriptingName() {
  return wz::zero::bx::dottedName(metaEnum<E>());
}

// One row of objects, which is empty if there are no values.
jxArray* makeEnumObjects(const char* className, std::span<const std::int32_t> values);
// One object. Raises `NoSuchClass` until the scripting package is registered.
jxArray* makeEnumObject(const char* className, std::int32_t value);

// The values in an array of objects of the class; none if it is any other array.
std::span<const std::int32_t> enumValues(const jxArray* array, const char* className);

// Raises `CannotCastIncompatibleTypes`.
[[noreturn]] void refuseArray(const char* typeName);

}  // namespace vnmulticore::bx
