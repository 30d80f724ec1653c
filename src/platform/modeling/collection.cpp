#include "platform/modeling/collection.hpp"

#include <stdexcept>
#include <string>

#include "platform/modeling/value.hpp"

namespace wz::zero {

AbstractOwnedCollection::AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property property)
    : m_owner(owner), m_property(std::move(property)) {}

AbstractOwnedCollection::~AbstractOwnedCollection() {
  // A member goes only when the journal is done with its owner. A factory's collection can go at
  // any time, and the journal must not take back its changes afterwards.
  if (m_index && m_owner->getRefCount() < ElementImpl::REFCOUNT_DELETING) {
    m_owner->m_model.getJournal().forget(this);
  }
}

void AbstractOwnedCollection::modifying() {
  if (m_owner == nullptr) return;
  m_owner->announce(ChangeNotice::Kind::Modifying, m_property);
  prepare(Write::OnReading);
}

Journal* AbstractOwnedCollection::prepare(Write write) {
  if (m_owner == nullptr) return nullptr;
  if (!m_index) {
    const auto& raw = ModelElement::Impl::ReflectionPrivateTag::NO_PROXY_RESOLVE;
    const bool isMember = m_owner->getMetaClass()->has(m_property) &&
                          m_owner->getPropertyValue(m_property, raw).getCollection() == this;
    m_index = isMember ? m_property->getIndex() : ModelElement::Impl::NO_INDEX;
  }
  return write == Write::Edit ? &m_owner->prepareChange(*m_index)
                              : &m_owner->prepareRefresh(*m_index);
}

void AbstractOwnedCollection::checkIndex(std::size_t index, std::size_t limit) {
  if (index < limit) return;
  throw std::out_of_range("The index " + std::to_string(index) +
                          " is out of range. Give one below " + std::to_string(limit) + ".");
}

GenericCollectionInterface::~GenericCollectionInterface() = default;

GenericPrimitiveInterface::~GenericPrimitiveInterface() = default;

ReferenceCollection::ReferenceCollection(ModelElement::Impl* owner, meta::Property property,
                                         meta::Property opposite,
                                         std::unique_ptr<GenericCollectionInterface> interface)
    : AbstractOwnedCollection(owner, std::move(property)),
      m_opposite(std::move(opposite)),
      m_interface(std::move(interface)) {}

ReferenceCollection::~ReferenceCollection() = default;

void ReferenceCollection::copyContents(const AbstractOwnedCollection& source) {
  basicCopyValues(dynamic_cast<const ReferenceCollection&>(source));
}

bool ReferenceCollection::isComposite() const {
  return getCollectionProperty() && getCollectionProperty()->isComposite();
}

void ReferenceCollection::checkCompatibleModel(const ModelElement::Impl* element) const {
  if (getOwner()) getOwner()->checkCompatibleModel(element, getCollectionProperty());
}

void ReferenceCollection::joinModelOf(const ModelElement& element) const {
  if (getOwner() && m_opposite) getOwner()->joinModelOf(element.get());
}

void ReferenceCollection::attach(const ModelElement& element) {
  if (getOwner() == nullptr) return;
  if (m_opposite) {
    getOwner()->_inverseAddThis(element.get(), m_opposite, false);
  } else if (isComposite()) {
    getOwner()->_setContainedByThis(element.get(), getCollectionProperty());
  }
}

void ReferenceCollection::detach(const ModelElement& element) {
  if (getOwner() == nullptr || !element) return;
  if (m_opposite) {
    joinModelOf(element);
    element->inverseRemove(ModelElement(getOwner()), m_opposite);
  } else if (isComposite() && element->getContainingProperty() == getCollectionProperty()) {
    getOwner()->_basicSetUncontained(element.get());
  }
}

ModelElement ReferenceCollection::peekResolveProxy(const ModelElement& proxy) const {
  const Model model = getOwner() ? getOwner()->getModel() : proxy->getModel();
  return model ? model->peekResolveProxy(getOwner(), proxy) : proxy;
}

ModelElement ReferenceCollection::resolveProxy(const ModelElement& proxy) {
  ModelElement resolved = peekResolveProxy(proxy);
  if (resolved == proxy || !isComposite()) return resolved;
  // A snapshot can contain nothing, and undo must get back the proxy that it saved.
  return getOwner() &&
                 getOwner()->_containResolved(proxy.get(), resolved.get(), getCollectionProperty())
             ? resolved
             : proxy;
}

}  // namespace wz::zero
