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
  if (m_owner->m_model.getJournal().isRecording()) prepare(Write::Edit);
}

bool AbstractOwnedCollection::isMember() {
  if (m_owner == nullptr) return false;
  if (!m_index) {
    const auto& raw = ModelElement::Impl::ReflectionPrivateTag::NO_PROXY_RESOLVE;
    const bool member = m_owner->getMetaClass()->has(m_property) &&
                        m_owner->getPropertyValue(m_property, raw).getCollection() == this;
    m_index = member ? m_property->getIndex() : ModelElement::Impl::NO_INDEX;
  }
  return *m_index != ModelElement::Impl::NO_INDEX;
}

Journal* AbstractOwnedCollection::prepare(Write write) {
  if (m_owner == nullptr) return nullptr;
  const std::size_t index = isMember() ? *m_index : ModelElement::Impl::NO_INDEX;
  return write == Write::Edit ? &m_owner->prepareChange(index) : &m_owner->prepareWrite(index);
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

void ReferenceCollection::joinModelsOf(const ModelElement& element) const {
  if (getOwner() == nullptr || !m_opposite || !element) return;
  getOwner()->joinModelOf(element.get());
  if (m_opposite->isMany()) return;
  const ModelElement formerOwner = element->getStoredReference(m_opposite);
  if (formerOwner && !formerOwner->isProxy()) getOwner()->joinModelOf(formerOwner.get());
}

void ReferenceCollection::keepModelOf(const ModelElement& element) const {
  if (element && !element->isProxy() && !getOwner()->sharesModelWith(*element.get())) {
    getOwner()->m_model.getJournal().keep(element->getModel());
  }
}

void ReferenceCollection::prepareFinding(std::size_t slot, const ModelElement& before,
                                         const ModelElement& after) {
  if (isMember()) {
    getOwner()->prepareFinding(
        {ModelElement(getOwner()), getCollectionProperty(), slot, before, after});
  } else {
    joinModelsOf(after);
  }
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
    getOwner()->joinModelOf(element.get());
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
  if (getOwner() == nullptr ||
      !getOwner()->_containResolved(proxy.get(), resolved.get(), getCollectionProperty())) {
    return proxy;
  }
  // An undo could take back the container, but cannot reach a collection from a factory.
  if (!isMember()) prepare(Write::Edit);
  return resolved;
}

}  // namespace wz::zero
