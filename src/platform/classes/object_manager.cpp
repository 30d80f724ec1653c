/*
 * Makes and reads object arrays, which come in two forms: one holds a handle for each object, the
 * other a plain array of values under a class name. Readers must test for the underlying array
 * first, since the handle list is empty in that form.
 */
#include "platform/classes/object_manager.hpp"

#include "platform/classes/class.hpp"
#include "platform/classes/dispatch.hpp"

namespace {

bool usingUSM = false;

}  // namespace

bool ejGetHobjUsingUSM() { return usingUSM; }

void ejSetHobjUsingUSM(bool on) { usingUSM = on; }

bool ejIsHOBJ(const jxArray* array) { return array->getClassID() == jxClassID::Object; }

// The result still belongs to `array` and must not be deleted.
const jxArray* ejGetUnderlyingArray(const jxArray* array) {
  const auto* objects = array->as<matrix::Objects>();
  return objects && objects->underlying ? objects->underlying.get() : array;
}

std::size_t ejGetNumberOfElementsInUnderlyingArray(const jxArray* array) {
  return ejGetUnderlyingArray(array)->getNumberOfElements();
}

hobj::HOBInterfacePtr ejGetArrayElement(const jxArray* array, std::size_t index) {
  const auto* objects = array->as<matrix::Objects>();
  if (!objects || index >= array->getNumberOfElements()) return nullptr;
  // A value has no identity, so any unbound object of its class can stand for it.
  if (objects->underlying)
    return new hobj::HOBInterface(hobj::HOBClass::require(objects->className));
  return boost::static_pointer_cast<hobj::HOBInterface>(objects->handles[index]);
}

jxArray* ejCreateHOBJEmpty(hobj::Name className) {
  return new jxArray(matrix::Objects{className.text(), {}, nullptr});
}

jxArray* ejCreateBuiltinBasedArrayFromUnderlyingArray(hobj::Name className, const jxArray* values) {
  // The size is passed on explicitly because the empty handle list cannot supply it: 2-by-3 values
  // give a 2-by-3 object array.
  return new jxArray(
      matrix::Objects{className.text(), {}, std::make_shared<const jxArray>(*values)},
      values->getRows(), values->getColumns());
}

jxArray* ejConstructObjectWithClient(hobj::Name className, const hobj::HOBClient* client,
                                     int inputCount, const jxArray* const* inputs) {
  // `inputCount` must not be negative, as the cast would turn it into a huge size.
  return new jxArray(hobj::construct(hobj::HOBClass::require(className.text()), client,
                                     {inputs, static_cast<std::size_t>(inputCount)}));
}
