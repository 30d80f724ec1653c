#include "platform/scripting/enum_converter.hpp"

#include <utility>

#include "platform/arrays/reading.hpp"
#include "platform/classes/object_manager.hpp"
#include "platform/foundation/unicode.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/scripting/errors.hpp"

namespace wz::zero::bx {

FromAnyAsStringTypeConverter::FromAnyAsStringTypeConverter(const hobj::HOBClass* target,
                                                           meta::Enum enumeration)
    : m_target(target->getInternedName()), m_enumeration(std::move(enumeration)) {}

jxArray* FromAnyAsStringTypeConverter::convert(const jxArray* array) const {
  if (jxIsEmpty(array)) return ejCreateHOBJEmpty(m_target);
  matrix::Numbers<std::int32_t> literals;
  for (const jxArray& value : matrix::split(*array)) literals.push_back(literalOf(value));
  const jxArray underlying(std::move(literals));
  return ejCreateBuiltinBasedArrayFromUnderlyingArray(m_target, &underlying);
}

std::int32_t FromAnyAsStringTypeConverter::literalOf(const jxArray& value) const {
  if (matrix::isText(value)) {
    const std::u16string name = matrix::toText(value);
    const auto found = m_enumeration->getLiterals().find(name);
    if (found == m_enumeration->getLiterals().end()) refuseLiteral(bq::i18n::ustring_to_utf8(name));
    return found->second->getValue();
  }
  const bool isNumber = matrix::isNumeric(value) && value.getClassID() != jxClassID::Logical;
  if (!isNumber && !jxIsClass(&value, m_target.text())) {
    reportException(wz0::messages::CannotCastIncompatibleTypes(m_target.text()));
  }
  const auto number = matrix::toNumber<std::int32_t>(*ejGetUnderlyingArray(&value));
  if (!m_enumeration->getLiteralByValue(number)) refuseLiteral(std::to_string(number));
  return number;
}

void FromAnyAsStringTypeConverter::refuseLiteral(const std::string& given) const {
  std::u16string names;
  for (const auto& literal : m_enumeration->getOwned<meta::EnumLiteral>()) {
    names += (names.empty() ? u"" : u", ") + literal->getName();
  }
  foundation::core::except::raise(errors::kNoSuchLiteral, given, m_target.text(), names);
}

}  // namespace wz::zero::bx
