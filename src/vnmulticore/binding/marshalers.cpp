#include "vnmulticore/binding/marshalers.hpp"

#include <memory>

#include "platform/classes/conversion.hpp"
#include "platform/scripting/empty_parent_package.hpp"

namespace vnmulticore::bx {
namespace {

using Registrar = wz::zero::bx::EmptyParentPackage::Registrar;

template <class E>
void registerMarshaler() {
  Registrar::registerTypeMarshaler(
      metaEnum<E>(),
      std::make_unique<wz::zero::bx::PolicyBasedEnumValueMarshaler<E>>(metaEnum<E>(), ""));
}

const struct MarshalerRegistration {
  MarshalerRegistration() { registerValueMarshalers(); }
  ~MarshalerRegistration() { unregisterValueMarshalers(); }
} kMarshalerRegistration;

}  // namespace

void registerValueMarshalers() {
  registerMarshaler<CostMethod>();
  registerMarshaler<TaskType>();
}

void unregisterValueMarshalers() {
  Registrar::unregisterTypeMarshaler(metaEnum<CostMethod>());
  Registrar::unregisterTypeMarshaler(metaEnum<TaskType>());
}

bool holdsText(const jxArray* array) {
  return array->getClassID() == jxClassID::Character || jxIsA(array, "string") ||
         array->getClassID() == jxClassID::Cell;
}

matrix::OwnedArray convertText(const jxArray* array, const char* className) {
  using hobj::HOBTypeRepository;
  if (!holdsText(array)) return nullptr;
  const hobj::HOBConversion* conversion = HOBTypeRepository::getConversion(
      HOBTypeRepository::anyType(), hobj::internal::makeInterned(className));
  return matrix::from_keldar(conversion ? conversion->convert(array) : nullptr);
}

}  // namespace vnmulticore::bx
