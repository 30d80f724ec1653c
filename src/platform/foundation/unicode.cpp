#include "platform/foundation/unicode.hpp"

#include <boost/nowide/utf/convert.hpp>

namespace bq::i18n {

std::string ustring_to_utf8(std::u16string_view text) {
  return boost::nowide::utf::convert_string<char>(text.data(), text.data() + text.size());
}

std::u16string utf8_to_ustring(std::string_view text) {
  return boost::nowide::utf::convert_string<char16_t>(text.data(), text.data() + text.size());
}

}  // namespace bq::i18n
