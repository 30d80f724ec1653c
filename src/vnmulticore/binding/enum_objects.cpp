#include "vnmulticore/binding/enum_objects.hpp"

#include "platform/classes/class.hpp"
#include "platform/classes/object_manager.hpp"
#include "vnmulticore/messages/messages.hpp"

namespace vnmulticore::bx {
namespace {

jxArray* makeObjects(hobj::Name className, std::span<const std::int32_t> values) {
  if (values.empty()) return ejCreateHOBJEmpty(className);
  const auto underlying = matrix::from_keldar(
      jxCreateNumericMatrix(1, values.size(), jxClassID::Int32, jxComplexity::Real));
  std::ranges::copy(values, underlying->data<std::int32_t>());
  return ejCreateBuiltinBasedArrayFromUnderlyingArray(className, underlying.get());
}

}  // namespace

jxArray* makeEnumObjects(const char* className, std::span<const std::int32_t> values) {
  return makeObjects(hobj::internal::makeInterned(className), values);
}

jxArray* makeEnumObject(const char* className, std::int32_t value) {
  return makeObjects(hobj::HOBClass::require(className).getInternedName(), {&value, 1});
}

std::span<const std::int32_t> enumValues(const jxArray* array, const char* className) {
  if (!ejIsHOBJ(array) || !jxIsClass(array, className)) return {};
  const auto* values = ejGetUnderlyingArray(array)->as<matrix::Numbers<std::int32_t>>();
  if (values == nullptr) return {};
  return {values->data(), values->size()};
}

void refuseArray(const char* typeName) {
  wz::zero::reportException(wz0::messages::CannotCastIncompatibleTypes(typeName));
}

}  // namespace vnmulticore::bx
