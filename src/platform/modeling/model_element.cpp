#include "platform/modeling/model_element.hpp"

#include <boost/uuid/uuid_io.hpp>

#include "platform/modeling/builder.hpp"
#include "platform/modeling/collection.hpp"
#include "platform/modeling/directory.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta.hpp"
#include "platform/modeling/recording.hpp"
#include "platform/modeling/storage.hpp"
#include "platform/modeling/value.hpp"

namespace wz::zero {
namespace {

using Impl = ModelElement::Impl;
using Tag = Impl::ReflectionPrivateTag;

bool hasEnds(const Impl* element) { return element && element->isAlive() && !element->isProxy(); }

}  // namespace

const Tag Tag::PUBLIC_ACCESS;
const Tag Tag::IN_MEMORY_ONLY;
const Tag Tag::NO_PROXY_RESOLVE;

Impl::Impl(const Model& model, const boost::uuids::uuid& uuid)
    : ElementImpl(uuid), m_model(requireModel(model)) {
  m_model.retainMemory();
}

Impl::Impl(const Builder& builder, const boost::uuids::uuid& uuid)
    : Impl(builder.getModel(), uuid) {}

Impl::~Impl() { m_model.releaseMemory(); }

std::u16string Impl::identifier() const { return formatUuid(getUuid()); }

// Refusals ----------------------------------------------------------------------------------------

void Impl::refuseDestroyed() const {
  errors::raise(errors::kElementDestroyed, getMetaClass()->getQualifiedName());
}

void Impl::refuseIndex(std::size_t index) const {
  errors::raise(errors::kPropertyIndexOutOfRange, getMetaClass()->getQualifiedName(), index);
}

void Impl::refuseEnd(const meta::Property& property) const {
  getMetaClass()->refuse(property, errors::kNotAReference);
}

void Impl::checkCompatibleModel(const Impl* other, const meta::Property& property) const {
  checkAlive();
  if (other == nullptr) return;
  other->checkAlive();
  if (!sharesModelWith(*other) && property && property->isComposite()) {
    errors::raise(errors::kContainmentAcrossModels, property->getName());
  }
}

// What derived classes do not handle --------------------------------------------------------------

bool Impl::hasPropertyValue(const meta::Property& property, const Tag&) const {
  getMetaClass()->refuse(property, errors::kUnknownProperty);
}

Value Impl::getPropertyValue(const meta::Property& property, const Tag&) const {
  getMetaClass()->refuse(property, errors::kUnknownProperty);
}

void Impl::setPropertyValue(const meta::Property& property, const Value&, const Tag&) {
  getMetaClass()->refuse(property, errors::kCollectionNotAssignable);
}

meta::Property Impl::getPropertyByIndex(std::size_t index) const { refuseIndex(index); }

Value Impl::invoke(const meta::Operation& operation, const std::vector<Value>&) {
  errors::raise(errors::kOperationNotInvocable, operation ? operation->getName() : u"",
                getMetaClass()->getQualifiedName());
}

void Impl::inverseAdd(const ModelElement&, const meta::Property& property) { refuseEnd(property); }

void Impl::inverseRemove(const ModelElement&, const meta::Property& property) {
  refuseEnd(property);
}

bool Impl::inverseContainsProxyTo(const ModelElement&, const meta::Property& property) const {
  getMetaClass()->checkHas(property);
  return false;
}

void Impl::convertReferencesToProxies(bool, boost::optional<ProxyId>&) {}

std::unique_ptr<ElementChanges> Impl::createChanges() const {
  return std::make_unique<Changes>(getUuid(), getModel(), getMetaClass(), 0);
}

std::unique_ptr<ElementStorage> Impl::createStorage() const {
  return std::make_unique<Storage>(getUuid(), getModel(), getMetaClass(), 1);
}

void Impl::copyValue(Storage*, std::size_t index) const { refuseIndex(index); }

void Impl::copyStateFromStorage(Storage* storage) {
  if (!storage->hasOldContainer()) return;
  basicSetContainer(storage->getOldContainer().get(), storage->getOldContainingProperty(),
                    NO_INDEX);
}

// Changes -----------------------------------------------------------------------------------------

void Impl::announce(ChangeNotice::Kind kind, const meta::Property& property) {
  checkAlive();
  m_model.checkWritable();
  if (m_model.m_observer) m_model.notify({kind, ModelElement(this), property});
}

void Impl::notifyModifying(std::size_t index) {
  const std::vector<meta::Property>& properties = getMetaClass()->getProperties();
  if (index == 0 || index > properties.size()) refuseIndex(index);
  announce(ChangeNotice::Kind::Modifying, properties[index - 1]);
  if (m_model.getJournal().isRecording()) prepareChange(index);
}

Journal& Impl::prepareChange(std::size_t index) {
  checkAlive();
  m_model.checkWritable();
  Journal& journal = prepareWrite(index);
  m_model.noteEdit();
  return journal;
}

Journal& Impl::prepareWrite(std::size_t index) const {
  Journal& journal = m_model.getJournal();
  if (journal.isRecording()) {
    journal.forEachRecording([&](Recording& recording) { recording.save(*this, index); });
  }
  return journal;
}

// Life and death ----------------------------------------------------------------------------------

void Impl::enterModel() {
  if (m_model.m_directory->find(getUuid()) != nullptr) {
    errors::raise(errors::kIdentifierInUse, to_string(getUuid()));
  }
  m_model.m_directory->makeRoom();
  m_model.getJournal().forEachRecording(
      [&](Recording& recording) { recording.saveCreation(*this); });
  m_serial = ++m_model.m_clock;
  toggleLife();
}

void Impl::notifyCreated() {
  announce(ChangeNotice::Kind::Created, {});
  didCreate();
}

void Impl::toggleLife() {
  m_model.checkWritable();
  Journal& journal = prepareWrite(kExistence);
  m_model.noteEdit();
  journal.apply([self = ModelElement(this)] {
    if (self) {
      self->leaveDirectory();
    } else {
      self->enterDirectory();
    }
  });
}

void Impl::enterDirectory() noexcept {
  addRef();
  m_alive = true;
  m_model.m_directory->insert(*this);
}

void Impl::leaveDirectory() noexcept {
  m_model.m_directory->erase(*this);
  invalidate();
  removeRef();
}

void Impl::destroy() {
  const ModelElement self(this);
  const EditScope edit;
  Transaction transaction = beginTransaction();
  std::vector<ModelElement> listHolders;
  prepareDestruction(listHolders);
  // Left to themselves, the members of a long two-way list would each search and shift it. So every
  // such list in the tree first lets go of all its members at once.
  for (const ModelElement& holder : listHolders) holder->disassociateIncoming();
  destroyRecursively(true, true, true);
  transaction.commit();
}

void Impl::prepareDestruction(std::vector<ModelElement>& listHolders) const {
  if (!hasEnds(this)) return;
  joinLinkedModels();
  for (const meta::Property& property : getMetaClass()->getProperties()) {
    if (!property->isMany()) continue;
    if (property->getOpposite()) listHolders.emplace_back(this);
    if (!property->isComposite()) continue;
    for (const ModelElement& child : getStoredCollection(property).getAllValuesAndProxies()) {
      child->prepareDestruction(listHolders);
    }
  }
}

void Impl::destroyRecursively(bool notify, bool leaveContainer, bool disassociate) {
  if (!isAlive()) return;
  aboutToDestroy();
  if (leaveContainer) this->leaveContainer();
  doDestroy(notify, disassociate);
}

void Impl::doDestroy(bool notify, bool disassociate) {
  if (disassociate && !isProxy()) disassociateIncoming();
  if (notify) notifyDestroying();
  retire();
}

void Impl::notifyDestroying() { announce(ChangeNotice::Kind::Destroying, {}); }

void Impl::retire() {
  basicDisassociateAll();
  basicSetContainer(nullptr, {}, NO_INDEX);
  toggleLife();
}

void Impl::releaseLinks() noexcept {
  boost::optional<ProxyId> id;
  try {
    convertReferencesToProxies(true, id);
  } catch (...) {
    // A model that is going has no caller to tell. The far end keeps a destroyed element, which
    // its readers already reckon with.
  }
}

void Impl::discard() noexcept {
  basicDisassociateAll();
  m_placement = {};
  leaveDirectory();
}

// Far ends ----------------------------------------------------------------------------------------

void Impl::_inverseAddThis(Impl* other, const meta::Property& opposite, bool) {
  if (!hasEnds(other)) return;
  joinModelOf(other);
  const ModelElement self(this);
  if (other->inverseContainsProxyTo(self, opposite)) {
    // No reader would have put this element in its proxy's place, so it is an edit there too.
    other->prepareChange(opposite->getIndex());
  } else {
    other->inverseAdd(self, opposite);
  }
}

void Impl::_inverseRemoveThis(Impl* other, const meta::Property& opposite) {
  if (!hasEnds(other)) return;
  joinModelOf(other);
  other->inverseRemove(ModelElement(this), opposite);
}

bool Impl::_inverseContainsThis(const Impl* other, const meta::Property& opposite) const {
  if (!hasEnds(other) || !other->m_model.admitsFindings()) return false;
  const ModelElement self(this);
  return other->inverseContainsProxyTo(self, opposite) || other->holds(opposite, self);
}

ReferenceCollection& Impl::getStoredCollection(const meta::Property& property) const {
  const Value value = getPropertyValue(property, Tag::NO_PROXY_RESOLVE);
  return dynamic_cast<ReferenceCollection&>(*value.getCollection());
}

ModelElement Impl::getStoredReference(const meta::Property& property) const {
  return getPropertyValue(property, Tag::NO_PROXY_RESOLVE).getValue<ModelElement>();
}

bool Impl::holds(const meta::Property& property, const ModelElement& element) const {
  return property->isMany() ? getStoredCollection(property).indexOfStored(element).has_value()
                            : getStoredReference(property) == element;
}

void Impl::_basicAdd(ReferenceCollection& collection, const ModelElement& element) {
  collection.basicAdd(element);
}

void Impl::_basicRemove(ReferenceCollection& collection, const ModelElement& element) {
  collection.basicRemove(element);
}

void Impl::_basicClear(ReferenceCollection& collection) { collection.basicClear(); }

void Impl::_basicCopyValues(ReferenceCollection& collection, const ReferenceCollection* source) {
  if (source != nullptr) {
    collection.basicCopyValues(*source);
  } else {
    collection.basicClear();
  }
}

bool Impl::_basicContainsProxyTo(ReferenceCollection& collection, const ModelElement& element) {
  return collection.basicContainsProxyTo(element);
}

// Containment -------------------------------------------------------------------------------------

void Impl::_setContainedByThis(Impl* child, const meta::Property& property) {
  if (child->getContainer().get() == this && child->getContainingProperty() == property) {
    child->m_listedTwice = true;
    return;
  }
  child->leaveContainer();
  child->basicSetContainer(this, property, NO_INDEX);
}

void Impl::_basicSetUncontained(Impl* child) {
  if (child->getContainer().get() == this) child->basicSetContainer(nullptr, {}, NO_INDEX);
}

void Impl::leaveContainer() {
  const auto& [container, property] = m_placement;
  // A collection that was made by a factory is no member of its owner, and out of reach.
  if (!container || !container->getMetaClass()->has(property)) return;
  const ModelElement self(this);
  do {
    container->inverseRemove(self, property);
  } while (m_listedTwice && property->isMany() &&
           container->getStoredCollection(property).indexOfStored(self));
}

void Impl::basicSetContainer(Impl* container, const meta::Property& property, std::size_t) {
  if (getContainer().get() == container && getContainingProperty() == property) return;
  place(prepareChange(kExistence), {ModelElement(container), property});
}

void Impl::place(Journal& journal, Placement placement) {
  journal.apply([this, other = std::move(placement)]() mutable {
    std::swap(m_placement, other);
    m_model.m_directory->regroup(*this);
  });
}

}  // namespace wz::zero
