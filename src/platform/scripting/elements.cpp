/*
 * Gives elements and collections to scripts as objects, and turns such an object back into its
 * collection. The binding registry enters each by its address. A new entry takes a count on the
 * element, or on the owner of the collection, and the release of that entry drops the count again.
 */
#include "platform/scripting/elements.hpp"

#include "platform/arrays/legacy_error.hpp"
#include "platform/classes/binding_registry.hpp"

namespace wz::zero::bx {
namespace {

using hobj::factory::basic::BindingRegistry;
using hobj::internal::makeInterned;

// The element's own class wins over the declared one, so a property declared with a base class
// still yields an object of the derived class. The declared class serves only for null.
hobj::Name classToAnnounce(const Element& element, const meta::Class& declared) {
  return makeInterned(dottedName(element.get() ? element.get()->getMetaClass() : declared));
}

const char* classToAnnounce(const ReferenceCollection* collection) {
  const GenericCollectionInterface* generic =
      collection ? collection->getGenericInterface() : nullptr;
  // Null ends up here too, and is announced as a set.
  if (!generic) return kSetClass;
  if (generic->isSequenceInterface()) return kSequenceClass;
  if (generic->isMapInterface()) return "wz.zero.Map";
  return generic->isMultimapInterface() ? "wz.zero.Multimap" : kSetClass;
}

const char* classToAnnounce(const AbstractPrimitiveCollection* collection) {
  // Null is handled as a set, which the default case names.
  switch (collection ? collection->getKind() : AbstractPrimitiveCollection::kSet) {
    case AbstractPrimitiveCollection::kSequence:
      return kPrimitiveSequenceClass;
    case AbstractPrimitiveCollection::kAssociative:
      return "wz.zero.PrimitiveAssociativeCollection";
    default:
      return kPrimitiveSetClass;
  }
}

// Takes the base class because this pointer becomes the address in the registry:
// `releaseCollection` and `arrayToCollection` cast the untyped pointer back to exactly this class.
matrix::OwnedArray announce(const AbstractOwnedCollection* collection, const char* className) {
  bool isNew = false;
  matrix::OwnedArray object(BindingRegistry::announce(collection, makeInterned(className), isNew));
  // Only a new entry counts, because `releaseCollection` drops one count per entry, however often
  // the collection was announced.
  if (isNew && collection->getOwner()) collection->getOwner()->addRef();
  return object;
}

}  // namespace

matrix::OwnedArray announceElement(const Element& element, const meta::Class& declared) {
  bool isNew = false;
  matrix::OwnedArray object(
      BindingRegistry::announce(element.get(), classToAnnounce(element, declared), isNew));
  if (isNew) element.addRef();
  return object;
}

void announceConstructed(const Element& element, const meta::Class& declared, jxArray* object) {
  BindingRegistry::announceForConstructor(element.get(), classToAnnounce(element, declared), object,
                                          true);
  // Counted without a test, as the object under construction gets an entry of its own;
  // `releaseElement` drops this count.
  element.addRef();
}

void releaseElement(const void* native) noexcept {
  // The entry goes before the count, since dropping the last count can free the address while the
  // registry still names it.
  if (BindingRegistry::remove(native) && native) {
    static_cast<const ElementImpl*>(native)->removeRef();
  }
}

matrix::OwnedArray announceCollection(const ReferenceCollection* collection) {
  return announce(collection, classToAnnounce(collection));
}

matrix::OwnedArray announceCollection(const AbstractPrimitiveCollection* collection) {
  return announce(collection, classToAnnounce(collection));
}

void releaseCollection(const void* native) noexcept {
  // An address without an entry holds no count, so the owner is left alone.
  if (!BindingRegistry::remove(native)) return;
  if (const ElementImpl* owner = static_cast<const AbstractOwnedCollection*>(native)->getOwner()) {
    owner->removeRef();
  }
}

AbstractOwnedCollection& arrayToCollection(const jxArray* array, const char* className) {
  const hobj::HOBInterfacePtr object = ejGetArrayElement(array, 0);
  auto* collection = static_cast<AbstractOwnedCollection*>(
      object ? object->getNativeObject(makeInterned(className)) : nullptr);
  // The count keeps the owner in memory, not alive in its model, so a script can still hold a
  // collection of a destroyed element. A collection without an owner passes.
  if (!collection || (collection->getOwner() && !collection->getOwner()->isAlive())) {
    jxErrMsgId(component_KELDAR::catalog_class::key_InvalidHandle());
  }
  return *collection;
}

}  // namespace wz::zero::bx
