/*
 * Keeps each class's object count in step with the objects that exist, which
 * `HOBPackage::hasObjects` relies on, and ties objects to their native counterparts.
 */
#include "platform/classes/object.hpp"

#include "platform/classes/class.hpp"

namespace hobj {

HOBInterface::HOBInterface(HOBClass& objectClass, void* native)
    : m_class(&objectClass), m_native(native) {
  ++m_class->m_objectCount;
}

HOBInterface::~HOBInterface() {
  // The object still counts while the description releases the native one.
  m_class->getInfo().releaseInstance(this, m_native);
  --m_class->m_objectCount;
}

void* HOBInterface::getNativeObject(Name className) const {
  return m_class->conformsTo(className) ? m_native : nullptr;
}

void HOBInterface::bind(HOBClass& objectClass, void* native) noexcept {
  // The count moves along with the object, so the destructor later lowers the right one.
  --m_class->m_objectCount;
  m_class = &objectClass;
  ++m_class->m_objectCount;
  m_native = native;
}

jxArray toArray(const HOBInterfacePtr& object) {
  return jxArray(matrix::Objects{object->getClass().getInternedName().text(), {object}, nullptr});
}

}  // namespace hobj
