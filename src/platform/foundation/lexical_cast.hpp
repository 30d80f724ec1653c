// `boost::lexical_cast` for a library that can be unloaded. Boost's error is thrown from here, so
// that its code outlives the caller's.
#pragma once

#include <string>

namespace foundation::core {

// Both use the global locale. Text that is no `int` throws `boost::bad_lexical_cast`.
std::string intToText(int number);
int textToInt(const std::string& text);

// Throws a `boost::bad_lexical_cast` that names no types.
[[noreturn]] void throwBadLexicalCast();

}  // namespace foundation::core
