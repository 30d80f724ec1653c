/*
 * Looks enumeration literals up in the meta type to turn values into text and back. Writers fall
 * back to empty text or bare digits, while readers pass whatever they find through valueOf, which
 * throws for an empty literal.
 */
#include "vnmulticore/metamodel/enum_serializers.hpp"

#include "platform/foundation/lexical_cast.hpp"
#include "platform/foundation/unicode.hpp"

namespace wz::zero::meta::enum_text {
namespace {

std::int32_t valueOf(const EnumLiteral& literal) {
  if (!literal) foundation::core::throwBadLexicalCast();
  return literal->getValue();
}

}  // namespace

std::u16string writeName(const Enum& type, std::int32_t value) {
  const EnumLiteral literal = type->getLiteralByValue(value);
  return literal ? literal->getName() : u"";
}

std::int32_t readName(const Enum& type, const std::u16string& text) {
  const auto found = type->getLiterals().find(text);
  // The end iterator becomes an empty literal, so that an unknown name reaches the check in
  // valueOf instead of being dereferenced.
  return valueOf(found == type->getLiterals().end() ? EnumLiteral() : found->second);
}

std::u16string writeNumber(const Enum&, std::int32_t value) {
  std::u16string text;
  for (const char byte : foundation::core::intToText(value)) {
    // A plain char may be signed, and byte 0xA0 would then widen to 0xFFA0 instead of 0x00A0.
    text += static_cast<unsigned char>(byte);
  }
  return text;
}

std::int32_t readNumber(const Enum& type, const std::u16string& text) {
  return valueOf(
      type->getLiteralByValue(foundation::core::textToInt(bq::i18n::ustring_to_utf8(text))));
}

std::u16string writePublicId(const Enum& type, std::int32_t value) {
  const EnumLiteral literal = type->getLiteralByValue(value);
  return literal ? literal->getPublicIdOrName() : u"";
}

std::int32_t readPublicId(const Enum& type, const std::u16string& text) {
  return valueOf(type->getLiteralByPublicId(text));
}

}  // namespace wz::zero::meta::enum_text
