#include "platform/scripting/value_marshaler.hpp"

namespace wz::zero::bx {

ValueMarshaler::~ValueMarshaler() = default;

jxArray* ValueMarshaler::toJxArray(const Value& value) const {
  if (value.getKind() <= Value::kSingle) return scalarToArray(value);
  const auto* collection = dynamic_cast<const AbstractPrimitiveCollection*>(value.getCollection());
  return collection ? fromCollection(*collection) : fromValueVector(value.extract());
}

bool ValueMarshaler::isCorrectType(const jxArray* array) const {
  return jxIsClass(array, getClassName());
}

}  // namespace wz::zero::bx
