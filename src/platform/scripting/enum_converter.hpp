// The conversion from any value to objects of one enumeration's scripting class. The type
// repository owns it. For the host's thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/class.hpp"
#include "platform/classes/conversion.hpp"
#include "platform/modeling/meta.hpp"

namespace wz::zero::bx {

class FromAnyAsStringTypeConverter final : public hobj::HOBConversion {
 public:
  FromAnyAsStringTypeConverter(const hobj::HOBClass* target, meta::Enum enumeration);

  // One object for each value that the array lists: a literal's name, its number, or its object.
  // One that names no literal raises `NoSuchLiteral`; anything else `CannotCastIncompatibleTypes`.
  jxArray* convert(const jxArray* array) const override;

 private:
  std::int32_t literalOf(const jxArray& value) const;
  [[noreturn]] void refuseLiteral(const std::string& given) const;

  hobj::Name m_target;
  meta::Enum m_enumeration;
};

}  // namespace wz::zero::bx
