// Reading and writing properties: by their types, and by reflection.
#pragma once

#include "vnmulticore/messages/messages.hpp"
#include "vnmulticore/metamodel/enumerations.hpp"
#include "vnmulticore/model/element_of.hpp"

namespace vnmulticore {

// The collection of a member: the live one of an owner, or without one a snapshot.
template <class M>
typename M::Type makeCollection(wz::zero::ModelElement::Impl* owner) {
  using Collection = typename M::Type::element_type;
  // A list of elements is also told its opposite and whether its property is unique; a primitive
  // list needs only the owner and the property.
  if constexpr (M::kIsElementSequence) {
    return std::make_unique<Collection>(owner, M::property(), M::opposite(),
                                        M::kRow.is(metamodel::kUnique));
  } else {
    return std::make_unique<Collection>(wz::zero::ModelElement::CollectionPrivateTag(), owner,
                                        M::property().get());
  }
}

// `content` is what a member of this type holds, or has held.
template <class M>
wz::zero::Value makeValue(const typename M::Type& content) {
  using wz::zero::Value;
  if constexpr (M::kIsAttribute) {
    return Value::create(M::property()->getType(), content);
  } else if constexpr (M::kIsSingleReference) {
    return Value::createElementValue(M::property(), content);
  } else {
    // Dereferences the collection, so `content` must not be null; getOldValue makes an empty one
    // before it calls this.
    return Value(M::property(), *content);
  }
}

template <class X>
const wz::zero::meta::Class& HandleOf<X>::metaClass() {
  // The position is found by name at compile time and then used as an index at run time, so
  // `classes` must be in the same order as kClasses.
  constexpr std::size_t position = metamodel::positionOf(metamodel::kClasses, X::kName);
  return MetaPackageLibkrvnmulticore::getInstance()->classes[position];
}

template <class X>
const std::uint64_t& HandleOf<X>::Uuid() {
  static constexpr std::uint64_t kZero = 0;
  return kZero;
}

template <class X>
X ElementOf<X>::This() const {
  // The downcast holds because X::Impl derives from ElementOf<X>.
  return X(static_cast<const typename X::Impl*>(this));
}

template <class X>
const wz::zero::meta::Class& ElementOf<X>::getMetaClass() const {
  return X::metaClass();
}

template <class X>
void ElementOf<X>::refuseProxy() const {
  if (isProxy()) wz::zero::reportException(wz0::messages::CannotModifyProxy());
}

// Typed access ------------------------------------------------------------------------------------

template <class X>
template <auto pointer>
decltype(auto) ElementOf<X>::read() const {
  using M = MemberAt<pointer>;
  // The result type depends on the member: a const reference for an attribute, the collection
  // itself for a list, and a handle by value for a reference, since readUnsettled may return an
  // empty one that is not stored.
  if constexpr (M::kIsAttribute) {
    return std::as_const(M::of(*this));
  } else if constexpr (M::kIsSingleReference) {
    const auto& stored = M::of(*this);
    // Empty, or alive and no proxy: there is nothing to settle, so the stored handle is returned
    // as it is.
    const bool plain = stored.get() == nullptr || (stored->isAlive() && !stored->isProxy());
    return plain ? typename M::Type(stored) : readUnsettled<M>();
  } else {
    // Only lists of elements refuse a proxy; lists of primitive values can still be read on one.
    if constexpr (M::kIsElementSequence) refuseProxy();
    return *M::of(*this);
  }
}

template <class X>
template <class M>
typename M::Type ElementOf<X>::readUnsettled() const {
  const auto& stored = M::of(*this);
  if (!stored->isAlive()) {
    // Within one model the destroyed element is still returned. One from another model reads as
    // empty, whether or not the link is dropped.
    if (sharesModelWith(*stored.get())) return stored;
    // While the other model can still take the destruction back, the link must be there for it.
    if (stored->isDestroyedForGood()) storeOnReading([&] { storeFound<M>({}); });
    return {};
  }

  storeOnReading([&] {
    const ModelElement resolved = resolveProxy(stored);
    bool takesPlace = resolved && !resolved->isProxy();
    // A resolved element replaces the proxy only if the relation agrees: a two-way target has to
    // refer back to this element, and a contained one has to be accepted by _containResolved.
    // Otherwise the proxy stays.
    if constexpr (M::kKind == PropertyKind::TwoWay) {
      takesPlace = takesPlace && _inverseContainsThis(resolved.get(), M::opposite());
    } else if constexpr (M::kKind == PropertyKind::Containment) {
      takesPlace = takesPlace && const_cast<ElementOf*>(this)->_containResolved(
                                     stored.get(), resolved.get(), M::property());
    }
    if (takesPlace) storeFound<M>(resolved);
  });
  // `stored` refers to the field, so this is the resolved element if storeFound replaced the
  // proxy, and the proxy if not.
  return stored;
}

template <class X>
template <class M>
void ElementOf<X>::storeFound(const ModelElement& element) const {
  auto& stored = M::of(*this);
  // The finding carries the old and the new element, which lets storeFinding check that the field
  // still holds the old one. A single reference has no positions, so its slot is 0.
  prepareFinding({This(), M::property(), 0, stored, element})
      .exchange(stored, wz::zero::uncheckedHandleCast<typename M::Type>(element));
}

template <class X>
template <auto pointer>
bool ElementOf<X>::has() const {
  using M = MemberAt<pointer>;
  // Tests the field itself and not what read returns, so an unresolved proxy counts as present. An
  // attribute has a value at all times.
  if constexpr (M::kIsCollection) {
    return !M::of(*this)->empty();
  } else if constexpr (M::kIsSingleReference) {
    return static_cast<bool>(M::of(*this));
  } else {
    return true;
  }
}

template <class X>
template <class M>
bool ElementOf<X>::isUnchangedBy(const typename M::Type& value) const {
  if constexpr (M::kIsSingleReference) {
    // A reference can read as empty while it still holds an element that may come back.
    const wz::zero::EditScope edit;
    if (read<M::kPointer>() != value) return false;
  }
  // The stored value must match as well. If the field holds a, destroyed in another model, it
  // reads as empty; assigning empty passes the test above but fails here, so the write goes ahead
  // and a is dropped.
  return M::of(*this) == value;
}

template <class X>
template <auto pointer>
void ElementOf<X>::assign(const typename MemberAt<pointer>::Type& value) {
  using M = MemberAt<pointer>;
  // The checks and the comparison come before the transaction opens, so a refused or equal value
  // starts none.
  refuseProxy();
  checkAlive();
  if (isUnchangedBy<M>(value)) return;
  if constexpr (M::kIsSingleReference) checkCompatibleModel(value.get(), M::property());

  wz::zero::Transaction transaction = beginTransaction();
  if constexpr (M::kHasOpposite) {
    // Before the notice, so that the recordings of the other models see all of the change, and
    // no observer edits them.
    joinModelOf(M::of(*this).get());
    joinModelOf(value.get());
  }
  // Announced while the field still has its old value.
  notifyModifying(M::kIndex);
  if constexpr (M::kIsAttribute) {
    store(M::kIndex, M::of(*this), value);
  } else {
    assignReference<M>(value);
  }
  transaction.commit();
}

template <class X>
template <class M>
void ElementOf<X>::assignReference(const typename M::Type& element) {
  // A reference to the field, not a copy: it names the old partner before basicAssign and the new
  // one after. Replacing a by b thus removes this element from a, stores b, and adds this element
  // to b.
  const auto& stored = M::of(*this);
  if constexpr (M::kKind == PropertyKind::TwoWay) {
    _inverseRemoveThis(stored.get(), M::opposite());
    basicAssign<M::kPointer>(element);
    _inverseAddThis(stored.get(), M::opposite(), true);
  } else if constexpr (M::kKind == PropertyKind::Containment) {
    if (stored) _basicSetUncontained(stored.get());
    basicAssign<M::kPointer>(element);
    if (stored) _setContainedByThis(stored.get(), M::property());
  } else {
    basicAssign<M::kPointer>(element);
  }
}

template <class X>
template <auto pointer>
void ElementOf<X>::basicAssign(const typename MemberAt<pointer>::Type& element) {
  using M = MemberAt<pointer>;
  if (M::of(*this) != element) store(M::kIndex, M::of(*this), element);
}

// Reflection --------------------------------------------------------------------------------------

template <class X>
bool ElementOf<X>::hasPropertyValue(const Property& property, const Tag& tag) const {
  bool result = false;
  const bool own =
      X::Impl::Members::select(property, [&]<class M>(M) { result = has<M::kPointer>(); });
  // select reports whether the property is among Members; one that is not is left to Base.
  return own ? result : Base::hasPropertyValue(property, tag);
}

template <class X>
wz::zero::Value ElementOf<X>::getPropertyValue(const Property& property, const Tag& tag) const {
  Value value;
  const bool own = X::Impl::Members::select(property, [&]<class M>(M) {
    if constexpr (M::kIsSingleReference) {
      // A raw read takes the stored handle, proxy or not; the other goes through read, which may
      // replace it.
      value = makeValue<M>(tag.isRaw() ? M::of(*this) : read<M::kPointer>());
    } else {
      if constexpr (M::kIsElementSequence) {
        if (!tag.isRaw()) M::of(*this)->resolveAll();
      }
      value = makeValue<M>(M::of(*this));
    }
  });
  if (!own) return Base::getPropertyValue(property, tag);
  return value;
}

template <class X>
void ElementOf<X>::setPropertyValue(const Property& property, const Value& value, const Tag& tag) {
  const bool own = X::Impl::Members::select(property, [&]<class M>(M) {
    if constexpr (M::kIsCollection) {
      Base::setPropertyValue(property, value, tag);
    } else if constexpr (M::kIsAttribute) {
      assign<M::kPointer>(value.getValue<typename M::Type>());
    } else {
      const auto element = value.getValue<typename M::Type>();
      const auto& stored = M::of(*this);
      // One transaction, so that a proxy which is dropped unresolved is back if the write fails.
      wz::zero::Transaction transaction = beginTransaction();
      // assign first compares through read, which would resolve the old proxy. With the field
      // emptied beforehand, read finds nothing to resolve.
      if (tag.isRaw() && element && !element->isProxy() && stored && stored->isProxy()) {
        // Has to run while the field still names the proxy, which the next step clears.
        if constexpr (M::kContains) _basicSetUncontained(stored.get());
        basicAssign<M::kPointer>({});
      }
      assign<M::kPointer>(element);
      transaction.commit();
    }
  });
  if (!own) Base::setPropertyValue(property, value, tag);
}

template <class X>
wz::zero::meta::Property ElementOf<X>::getPropertyByIndex(std::size_t index) const {
  Property property;
  const bool own = X::Impl::Members::select(index, [&]<class M>(M) { property = M::property(); });
  return own ? property : Base::getPropertyByIndex(index);
}

}  // namespace vnmulticore
