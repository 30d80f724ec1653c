#include "platform/scripting/values.hpp"

#include <utility>

#include "platform/arrays/reading.hpp"
#include "platform/classes/factory.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/scripting/elements.hpp"
#include "platform/scripting/empty_parent_package.hpp"

namespace wz::zero::bx {
namespace {

using Registrar = EmptyParentPackage::Registrar;

struct PrimitiveConversion {
  const meta::PrimitiveType& (*type)();
  Value (*toValue)(const jxArray& array);
  jxArray (*toArray)(const Value& value);
};

template <class T>
constexpr PrimitiveConversion kNumberConversion{
    meta::standardType<T>,
    [](const jxArray& array) {
      return Value::create(meta::standardType<T>(), matrix::toNumber<T>(array));
    },
    [](const Value& value) { return jxArray::scalar(value.getValue<T>()); },
};

constexpr PrimitiveConversion kTextConversion{
    meta::standardType<std::u16string>,
    [](const jxArray& array) {
      return Value::create(meta::standardType<std::u16string>(), matrix::toText(array));
    },
    [](const Value& value) { return jxArray(value.getValue<std::u16string>()); },
};

constexpr PrimitiveConversion kPrimitiveConversions[] = {
    kTextConversion,
    kNumberConversion<bool>,
    kNumberConversion<double>,
    kNumberConversion<std::uint8_t>,
    kNumberConversion<std::uint32_t>,
    kNumberConversion<std::uint64_t>,
};

[[noreturn]] void refuse(const meta::Type& type) {
  reportException(wz0::messages::CannotCastIncompatibleTypes(type->getDottedName()));
}

const PrimitiveConversion& conversionOf(const meta::Type& type) {
  for (const PrimitiveConversion& conversion : kPrimitiveConversions) {
    if (conversion.type() == type) return conversion;
  }
  refuse(type);
}

ModelElement toElement(const jxArray& array, const meta::Type& type) {
  if (jxIsEmpty(&array)) return {};
  ModelElement element = arrayTo<ModelElement>(&array);
  if (array.getNumberOfElements() > 1 || !element.get() ||
      !element->getMetaClass()->conformsTo(type)) {
    refuse(type);
  }
  hobj::factory::impl::validateSelfPointer(&element);
  return element;
}

}  // namespace

Value toValue(const jxArray& array, const meta::Type& type) {
  if (const auto* marshaler = Registrar::findTypeMarshaler(type)) {
    return marshaler->fromJxArray(&array);
  }
  if (handleCast<meta::Class>(type)) return Value::create(type, toElement(array, type));
  return conversionOf(type).toValue(array);
}

std::vector<Value> toValues(const jxArray& array, const meta::Type& type) {
  if (const auto* marshaler = Registrar::findTypeMarshaler(type)) {
    return marshaler->toValueVector(&array);
  }
  std::vector<Value> values;
  for (const jxArray& listed : matrix::split(array)) values.push_back(toValue(listed, type));
  return values;
}

jxArray toArray(const Value& value) {
  const auto* marshaler = Registrar::findTypeMarshaler(value.getType());
  if (!marshaler) return conversionOf(value.getType()).toArray(value);
  jxArray* made = marshaler->toJxArray(value);
  jxArray array = std::move(*made);
  marshaler->destroyArray(nullptr, made);
  return array;
}

}  // namespace wz::zero::bx
