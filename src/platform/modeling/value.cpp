/*
 * Copies, compares and releases values through the function table that was chosen when the payload
 * was made. A null table means that the value owns nothing: its payload is a collection that it
 * refers to, or null. The rest links C++ types to primitive types, which are looked up by name if
 * their cache is still empty.
 */
#include "platform/modeling/value.hpp"

#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta_registry.hpp"

namespace wz::zero {

ValueMeta::ValueMeta(const meta::Property& property)
    : m_type(property->getType()),
      m_property(property),
      m_kind(property->isOrdered() ? kSequence : kSet) {}

// Without a function table the pointer itself is copied, so both values refer to the same
// collection.
Value::Value(const Value& other)
    : ValueMeta(other),
      m_payload(other.m_functions ? other.m_functions->cloner(other.m_payload) : other.m_payload),
      m_functions(other.m_functions),
      m_extractor(other.m_extractor) {}

Value::Value(Value&& other) noexcept
    : ValueMeta(static_cast<ValueMeta&&>(other)),
      m_payload(std::exchange(other.m_payload, nullptr)),
      m_functions(std::exchange(other.m_functions, nullptr)),
      m_extractor(std::exchange(other.m_extractor, nullptr)) {}

// The argument is already a copy, so a copy that throws leaves this value as it was, and a value
// can be assigned to itself. The old payload is released with the argument.
Value& Value::operator=(Value other) noexcept {
  std::swap<ValueMeta>(*this, other);
  std::swap(m_payload, other.m_payload);
  std::swap(m_functions, other.m_functions);
  std::swap(m_extractor, other.m_extractor);
  return *this;
}

Value::~Value() {
  if (m_functions) m_functions->deleter(m_payload);
}

AbstractOwnedCollection* Value::getCollection() const noexcept {
  return m_functions ? nullptr : static_cast<AbstractOwnedCollection*>(m_payload);
}

std::vector<Value> Value::extract() const {
  return m_extractor ? m_extractor(*this) : std::vector<Value>();
}

bool Value::operator==(const Value& other) const {
  if (getType() != other.getType() || getKind() != other.getKind()) return false;
  if (m_functions && other.m_functions) return m_functions->comparator(m_payload, other.m_payload);
  // Reached unless both own a payload. Two references are equal only if they name the same
  // collection, and two values without a payload are equal.
  return m_payload == other.m_payload;
}

// Leaves out type and kind: 7 as a `UInteger8` and 7 as a `UInteger64` both hash to 7, although
// they are not equal. All references to collections hash to 0.
std::uint64_t Value::hash() const { return m_functions ? m_functions->hasher(m_payload) : 0; }

void Value::refuse() const {
  reportException(wz0::messages::CannotCastIncompatibleTypes(
      getType().get() ? getType()->getQualifiedName() : u"(no type)"));
}

bool internal::isEnumType(const meta::Type& type) {
  return dynamic_cast<const meta::Enum::Impl*>(type.get()) != nullptr;
}

namespace meta {

// Constant initialization comes before any dynamic one, so a type that is cached while another
// source file initializes its statics is not overwritten here.
constinit PrimitiveType StandardTypes::booleanMeta;
constinit PrimitiveType StandardTypes::integerMeta;
constinit PrimitiveType StandardTypes::realMeta;
constinit PrimitiveType StandardTypes::stringMeta;
constinit PrimitiveType StandardTypes::uinteger8Meta;
constinit PrimitiveType StandardTypes::uinteger64Meta;
constinit PrimitiveType StandardTypes::unlimitedNaturalMeta;

PrimitiveType internal::getPrimitiveTypeFromMetaRegistry(const char16_t* name) {
  return MetaRegistry::getInstance().getPrimitiveType(name);
}

// The primary template is deleted, so having a specialization is what makes a C++ type a
// `Primitive`.
template <>
const PrimitiveType& standardType<bool>() {
  return internal::filled(StandardTypes::booleanMeta, u"Boolean");
}
template <>
const PrimitiveType& standardType<double>() {
  return internal::filled(StandardTypes::realMeta, u"Real");
}
template <>
const PrimitiveType& standardType<std::u16string>() {
  return internal::filled(StandardTypes::stringMeta, u"String");
}
template <>
const PrimitiveType& standardType<std::uint8_t>() {
  return internal::filled(StandardTypes::uinteger8Meta, u"UInteger8");
}
template <>
const PrimitiveType& standardType<std::uint32_t>() {
  return internal::filled(StandardTypes::unlimitedNaturalMeta, u"UnlimitedNatural");
}
template <>
const PrimitiveType& standardType<std::uint64_t>() {
  return internal::filled(StandardTypes::uinteger64Meta, u"UInteger64");
}

}  // namespace meta
}  // namespace wz::zero
