// Reading C++ values out of arrays, without ever losing or inventing anything: what does not fit
// exactly is refused. These functions keep no state.
#pragma once

#include <string>
#include <vector>

#include "platform/arrays/array.hpp"

namespace matrix {

// Whether the array holds numbers or logical values.
bool isNumeric(const jxArray& array);

// The one number of `array` as a `T`, which is the element type of some `Numbers` in `Contents`.
// Logical values count as 0 and 1. Raises `WrongClass` or `DoesNotFit`.
template <class T>
T toNumber(const jxArray& array);

// The text of one row of characters or of one string. Raises `WrongClass`.
std::u16string toText(const jxArray& array);

// Whether `toText` takes the array.
bool isText(const jxArray& array);

// The values that `array` lists: the contents of its cells, or else each element as an array of
// its own. A row of characters is one value, and an empty array lists none.
std::vector<jxArray> split(const jxArray& array);

}  // namespace matrix
