// The marshalers of the enumerations, which turn the host's arrays into the framework's values and
// back. The scripting layer's registrar owns them. They never change once they are made.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripting/value_marshaler.hpp"
#include "vnmulticore/binding/enum_objects.hpp"

namespace vnmulticore::bx {

// These run when the library is loaded, which so builds the metamodel, and when it is unloaded.
void registerValueMarshalers();
void unregisterValueMarshalers();

// Whether the array is of a class that may spell out literals: characters, strings or cells.
bool holdsText(const jxArray* array);
// What the installed conversion makes of such an array. Null for any other, or if there is none.
matrix::OwnedArray convertText(const jxArray* array, const char* className);

}  // namespace vnmulticore::bx

namespace wz::zero::bx {

template <class E>
class AbstractTypedValueMarshaler : public ValueMarshaler {
 public:
  Value toUnmanagedSequenceValue(const jxArray* array) const override {
    return combineValues<std::vector<E>>(getType(), toValueVector(array));
  }
};

template <class E, class = void>
class TypedValueMarshaler : public AbstractTypedValueMarshaler<E> {};

template <class E>
class PolicyBasedValueMarshaler : public TypedValueMarshaler<E> {
 public:
  // An empty `classNameOverride` stands for the scripting name of `E`.
  PolicyBasedValueMarshaler(meta::Type type, std::string classNameOverride)
      : m_type(std::move(type)), m_classNameOverride(std::move(classNameOverride)) {}

  jxArray* scalarToArray(const Value& value) const override {
    if (value.getKind() == Value::kEmptyOptional) {
      value.checkCompatible<boost::optional<E>>();
      return vnmulticore::bx::makeEnumObjects(scriptingName(), {});
    }
    return vnmulticore::bx::makeEnumObject(scriptingName(), numberOf(value));
  }
  void destroyArray(void*, jxArray*& array) const noexcept override {
    jxDestroyArray(std::exchange(array, nullptr));
  }

  // An empty array gives the empty optional. One of another class is refused.
  Value scalarFromArray(const jxArray* array) const override {
    if (jxIsEmpty(array)) return Value::createEmptyOptional(m_type);
    const auto numbers = vnmulticore::bx::enumValues(array, scriptingName());
    if (numbers.empty()) refuse();
    return valueOf(numbers.front());
  }
  Value toUnmanagedSetValue(const jxArray* array) const override {
    return combineValues<std::set<E>>(getType(), this->toValueVector(array));
  }

  const char* getClassName() const override {
    return m_classNameOverride.empty() ? scriptingName() : m_classNameOverride.c_str();
  }
  meta::Type getType() const override { return m_type; }

 protected:
  static const char* scriptingName() { return vnmulticore::bx::scriptingName<E>(); }
  static std::int32_t numberOf(const Value& value) {
    return static_cast<std::int32_t>(value.getValue<E>());
  }
  Value valueOf(std::int32_t number) const { return Value::create(m_type, static_cast<E>(number)); }
  [[noreturn]] void refuse() const { vnmulticore::bx::refuseArray(getClassName()); }

 private:
  meta::Type m_type;
  std::string m_classNameOverride;
};

// Also reads literals by their names, once the scripting package has installed its conversions.
template <class E>
class PolicyBasedEnumValueMarshaler final : public PolicyBasedValueMarshaler<E> {
  using Base = PolicyBasedValueMarshaler<E>;

 public:
  using Base::Base;
  using Base::getClassName;

  jxArray* fromCollection(const AbstractPrimitiveCollection& collection) const override {
    const AbstractPrimitiveCollection::Kind kind = collection.getKind();
    if (kind == collection.kSet || kind == collection.kSequence) {
      return fromValueVector(collection.getAllValues());
    }
    return vnmulticore::bx::makeEnumObjects(getClassName(),
                                            std::vector<std::int32_t>(collection.size()));
  }
  jxArray* fromValueVector(const std::vector<Value>& values) const override {
    std::vector<std::int32_t> numbers(values.size());
    std::ranges::transform(values, numbers.begin(), Base::numberOf);
    return vnmulticore::bx::makeEnumObjects(getClassName(), numbers);
  }

  Value scalarFromArray(const jxArray* array) const override {
    const matrix::OwnedArray converted = vnmulticore::bx::convertText(array, getClassName());
    if (converted) array = converted.get();
    if (ejGetNumberOfElementsInUnderlyingArray(array) > 1) this->refuse();
    return Base::scalarFromArray(array);
  }
  std::vector<Value> toValueVector(const jxArray* array) const override {
    if (!isCorrectType(array)) this->refuse();
    const matrix::OwnedArray converted = vnmulticore::bx::convertText(array, getClassName());
    if (converted) array = converted.get();
    const auto numbers = vnmulticore::bx::enumValues(array, getClassName());
    if (numbers.size() != ejGetNumberOfElementsInUnderlyingArray(array)) this->refuse();

    std::vector<Value> values;
    values.reserve(numbers.size());
    for (const std::int32_t number : numbers) values.push_back(this->valueOf(number));
    return values;
  }

  bool isCorrectType(const jxArray* array) const override {
    return array && (ValueMarshaler::isCorrectType(array) || vnmulticore::bx::holdsText(array));
  }
};

}  // namespace wz::zero::bx
