// Between the host's arrays and the framework's values. A type's registered marshaler does the
// work; classes and the standard primitive types need none. What does not convert exactly is
// refused. For the host's thread only.
#pragma once

#include <vector>

#include "platform/arrays/array.hpp"
#include "platform/modeling/value.hpp"

namespace wz::zero::bx {

// For a class, an empty array gives an empty handle, and a destroyed element is refused.
Value toValue(const jxArray& array, const meta::Type& type);

// One value for each that the array lists.
std::vector<Value> toValues(const jxArray& array, const meta::Type& type);

// `value` is a single one, and no element.
jxArray toArray(const Value& value);

}  // namespace wz::zero::bx
