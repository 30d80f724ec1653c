/*
 * Implements ready-made method and property descriptions over native functions, getters and
 * setters. Attribute words are decoded into access levels and flags, and type names are interned
 * or matched to scalar types when a description is built. Values then cross between arrays and
 * native code as a `Word`, which holds either the scalar itself or the address of an array.
 * Writing a property that is not scalar first looks for an installed conversion.
 */
#include "platform/classes/factory.hpp"

#include "platform/arrays/errors.hpp"
#include "platform/arrays/reading.hpp"
#include "platform/classes/object_manager.hpp"
#include "platform/foundation/exception.hpp"

namespace hobj::factory {
namespace {

using internal::makeInterned;

class TextConversion final : public HOBConversion {
  jxArray* convert(const jxArray* value) const override {
    return jxCreateString_UTF16(extractString(value));
  }
};

// Methods and properties alike tell an access by three neighbouring bits.
Access accessAt(std::uint32_t word, std::uint32_t packageBit) {
  if (word & (packageBit << 1)) return Access::Protected;
  if (word & (packageBit << 2)) return Access::Private;
  return word & packageBit ? Access::Package : Access::Public;
}

// `callMethodOfFirst` relies on the static bit to decide whether to pass the object on. A word of
// 0 becomes 0x8, while 0x1000 stays as it is.
MethodAttributes staticUnlessInstance(MethodAttributes attributes) {
  if (!(attributes.word & MethodAttributes::kInstance))
    attributes.word |= MethodAttributes::kStatic;
  return attributes;
}

}  // namespace

void detail::initStringDataTypes() {
  HOBTypeRepository::addConversion(HOBTypeRepository::anyType(), makeInterned(kStringType),
                                   std::make_unique<TextConversion>());
}

std::u16string extractString(const jxArray* array) { return matrix::toText(*array); }

Access HobjMethod::getMemberAccess() const {
  return accessAt(m_attributes.word, MethodAttributes::kPackage);
}

namespace impl {

void Invoker::createSignature(HOBMethodSignaturePtr& signature, const char* argumentNames,
                              const char* result, const char* first, const char* second,
                              const char* third) {
  signature = HOBMethodSignature::createMethodSignature();
  signature->setArgumentNames(argumentNames);
  // A null result leaves the outputs empty, which makes the dispatcher ask for no output and
  // return an empty array.
  if (result) signature->addOutput(makeInterned(result));
  for (const char* input : {first, second, third}) {
    if (input) signature->addInput(makeInterned(input));
  }
}

MethodImpl::MethodImpl(std::string name, MethodAttributes attributes, const char* description,
                       HOBMethodSignaturePtr signature, Invoker invoker)
    : HobjMethod(std::move(name), staticUnlessInstance(attributes), description),
      m_invoker(invoker) {
  m_signature = std::move(signature);
}

Access PropertyImplBase::getGetAccess() const { return accessAt(m_attributes, 1U << 20); }

Access PropertyImplBase::getSetAccess() const { return accessAt(m_attributes, 1U << 23); }

bool PropertyImplBase::getFlag(unsigned index) const {
  constexpr std::uint32_t kOnByDefault = 1U << 11;
  // Flag 11 is stored inverted: a word of 0 reads as true for index 11 and false for the others,
  // and 0x800 turns it off. `index` must be below 32.
  return ((m_attributes ^ kOnByDefault) >> index & 1) != 0;
}

// The type name comes from `m_getter`, so that member must stay declared before the three that are
// derived from it.
PropertyImpl::PropertyImpl(std::string name, std::string description, std::uint32_t attributes,
                           std::unique_ptr<Getter> getter, std::unique_ptr<Setter> setter)
    : PropertyImplBase(std::move(name), std::move(description), attributes),
      m_getter(std::move(getter)),
      m_setter(std::move(setter)),
      m_scalarType(findScalarType(getTypeName())),
      m_type(makeInterned(getTypeName())),
      m_propertyType(makeInterned(std::string(getTypeName()) + " property")) {}

jxArray PropertyImpl::getValue(HOBInterface* self) const {
  const Word result = m_getter->get(self);
  jxArray value =
      m_scalarType ? m_scalarType->toArray(result) : std::move(*fromWord<jxArray*>(result));
  // The result is disposed of last, because the array above is read or moved out of it.
  m_getter->disposeResult(self, result);
  return value;
}

void PropertyImpl::setValue(HOBInterface* self, const jxArray& value) const {
  if (m_scalarType) return m_setter->set(self, m_scalarType->fromArray(value));

  const Name any = HOBTypeRepository::anyType();
  const HOBConversion* conversion = HOBTypeRepository::getConversion(any, m_propertyType);
  if (!conversion) conversion = HOBTypeRepository::getConversion(any, m_type);
  // Owns the converted array until the setter returns. Without a conversion, or if it gives null,
  // the caller's own array is written.
  const matrix::OwnedArray converted(conversion ? conversion->convert(&value) : nullptr);
  const jxArray* written = converted ? converted.get() : &value;
  // Only object arrays are limited to one element; an empty one passes, and other arrays pass at
  // any size.
  if (ejIsHOBJ(written) && written->getNumberOfElements() > 1) {
    foundation::core::except::raise(matrix::errors::kWrongClass, "one value",
                                    matrix::describe(value));
  }
  m_setter->set(self, toWord(written));
}

}  // namespace impl
}  // namespace hobj::factory
