// Conversion between UTF-16 and UTF-8. What is not valid becomes U+FFFD; it is never dropped, so
// damaged text cannot pass for sound text.
#pragma once

#include <string>
#include <string_view>

namespace bq::i18n {

std::string ustring_to_utf8(std::u16string_view text);
std::u16string utf8_to_ustring(std::string_view text);

}  // namespace bq::i18n
