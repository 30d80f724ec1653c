// What a script's statements come to: finding a member by its name, and calling it through its
// description. Arguments stay the caller's. For the host's thread only.
#pragma once

#include <span>
#include <string_view>

#include "platform/arrays/array.hpp"
#include "platform/classes/class.hpp"

namespace hobj {

// Too few raise `TooFewArguments`. Otherwise they reach the method as they are.
using Arguments = std::span<const jxArray* const>;

// `client` is as for `ejConstructObjectWithClient`.
jxArray construct(HOBClass& objectClass, const HOBClient* client, Arguments arguments);

// `object` must hold one object; none raises `InvalidHandle`.
jxArray getProperty(const jxArray& object, std::string_view name);
void setProperty(const jxArray& object, std::string_view name, const jxArray& value);

// Calls a method of the class. An instance method takes its object as the first argument. A method
// without a result gives an empty array.
jxArray callMethod(HOBClass& objectClass, std::string_view name, Arguments arguments);
// Calls a method of the first argument's class. A static method does not get that argument.
jxArray callMethodOfFirst(std::string_view name, Arguments arguments);

}  // namespace hobj
