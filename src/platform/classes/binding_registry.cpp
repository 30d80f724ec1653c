#include "platform/classes/binding_registry.hpp"

#include <unordered_map>
#include <utility>

#include "platform/classes/class.hpp"
#include "platform/classes/object_manager.hpp"

namespace hobj::factory::basic {
namespace {

// Made by the first binding, so that `remove` never allocates.
std::unordered_map<const void*, HOBInterface*>* bindings = nullptr;

HOBInterface* find(const void* native) noexcept {
  if (!bindings) return nullptr;
  const auto found = bindings->find(native);
  return found == bindings->end() ? nullptr : found->second;
}

// Comes last in an announcement: from here on, releasing `object` gives up the native object.
void bind(HOBInterface& object, HOBClass& objectClass, void* native) {
  if (!bindings) bindings = new std::unordered_map<const void*, HOBInterface*>;
  bindings->emplace(native, &object);
  object.bind(objectClass, native);
}

}  // namespace

jxArray* BindingRegistry::announce(void* native, Name className, bool& isNew) {
  isNew = false;
  if (!native) return ejCreateHOBJEmpty(className);
  if (HOBInterface* known = find(native)) return new jxArray(toArray(known));

  const HOBInterfacePtr object = new HOBInterface(HOBClass::require(className.text()));
  matrix::OwnedArray array(new jxArray(toArray(object)));
  bind(*object, object->getClass(), native);
  isNew = true;
  return array.release();
}

jxArray* BindingRegistry::announce(const void* native, Name className, bool& isNew) {
  // Scripts know no const: what they can do to an object is up to its class.
  return announce(const_cast<void*>(native), className, isNew);
}

void BindingRegistry::announceForConstructor(void* native, Name className, jxArray* object,
                                             bool adoptClass) {
  if (!native) return;
  const HOBInterfacePtr constructed = ejGetArrayElement(object, 0);
  HOBClass& objectClass =
      adoptClass ? HOBClass::require(className.text()) : constructed->getClass();
  *object = jxArray(matrix::Objects{objectClass.getInternedName().text(), {constructed}, nullptr});
  bind(*constructed, objectClass, native);
}

bool BindingRegistry::remove(const void* native) noexcept {
  return bindings && bindings->erase(native) != 0;
}

}  // namespace hobj::factory::basic
