/*
 * Keeps, for one element, a flag per property and the container that it had before.
 * `revertUnchanged` and `dropChange` clear the flag of what ended as it began, while the saved
 * state stays. This base class holds no old property values, so it answers every request for one
 * with an empty optional.
 */
#include "platform/modeling/storage.hpp"

#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta.hpp"
#include "platform/modeling/value.hpp"

namespace wz::zero {

// Property indexes start at 1: three properties take four flags, and `setChanged` accepts 1 to 3.
ElementChanges::ElementChanges(const boost::uuids::uuid& uuid, Model model, meta::Class metaClass,
                               std::size_t propertyCount)
    : m_uuid(uuid),
      m_model(std::move(model)),
      m_metaClass(std::move(metaClass)),
      m_changed(propertyCount + 1) {}

ElementChanges::~ElementChanges() = default;

void ElementChanges::setChanged(std::size_t index, bool changed) {
  if (index == 0 || index >= m_changed.size()) {
    errors::raise(errors::kPropertyIndexOutOfRange, m_metaClass->getQualifiedName(), index);
  }
  m_changed[index] = changed;
}

ElementStorage::ElementStorage(const boost::uuids::uuid& uuid, const Model& model,
                               const meta::Class& metaClass, std::size_t flagCount)
    : ElementChanges(uuid, model, metaClass, flagCount - 1) {}

ElementStorage::~ElementStorage() = default;

void ElementStorage::setOldContainer(const ModelElement& container,
                                     const meta::Property& property) {
  m_oldContainer = container;
  m_oldProperty = property;
  // Tells an element that had no container, whose saved handle is empty, from one whose container
  // was not saved.
  m_hasOldContainer = true;
}

void ElementStorage::revertUnchanged(ModelElement::Impl* element) {
  // Both must match, because a move to another property of the same container is a change.
  if (m_oldContainer == element->getContainer() &&
      m_oldProperty == element->getContainingProperty()) {
    m_hasOldContainer = false;
  }
}

Value ElementStorage::getOldValue(const meta::Property& property,
                                  const ModelElement::Impl::ReflectionPrivateTag&) const {
  getMetaClass()->checkHas(property);
  return Value::createEmptyOptional(property->getType());
}

void ElementStorage::dropChange(std::size_t index) {
  // Noted first, as this can throw: no flag is cleared without its index being on the list.
  m_dropped.push_back(index);
  setChanged(index, false);
}

}  // namespace wz::zero
