// Saving the old values of an element for a recorded transaction, and putting them back.
#pragma once

#include "vnmulticore/model/definitions/properties.hpp"

namespace vnmulticore {

template <class X>
std::unique_ptr<wz::zero::ElementChanges> ElementOf<X>::createChanges() const {
  return std::make_unique<Changes>(getUuid(), getModel(), getMetaClass(), X::Impl::Members::kCount);
}

template <class X>
std::unique_ptr<wz::zero::ElementStorage> ElementOf<X>::createStorage() const {
  return std::make_unique<Storage>(getUuid(), getModel(), getMetaClass(),
                                   X::Impl::Members::kCount + 1);
}

template <class X>
void ElementOf<X>::copyValue(wz::zero::ElementStorage* storage, std::size_t index) const {
  const bool own = X::Impl::Members::select(index, [&]<class M>(M) {
    auto& saved = static_cast<Storage*>(storage)->template saved<M>();
    const auto& live = M::of(*this);
    if constexpr (M::kIsCollection) {
      // An empty collection stays null in the storage; copyStateFromStorage, countsAsUnchanged and
      // getOldValue take null to mean empty.
      if (live->empty()) return;
      auto snapshot = makeCollection<M>(nullptr);
      // A copy is needed because the live collection goes on changing after this.
      snapshot->copyContents(*live);
      saved = std::move(snapshot);
    } else {
      saved = live;
    }
  });
  if (!own) Base::copyValue(storage, index);
}

template <class X>
void ElementOf<X>::copyStateFromStorage(wz::zero::ElementStorage* storage) {
  X::Impl::Members::forEach([&]<class M>(M) {
    // A slot without the flag may hold no old value, and restoring it would overwrite the live
    // one.
    if (!storage->isChanged(M::kIndex)) return;
    const auto& saved = static_cast<Storage*>(storage)->template saved<M>();
    auto& live = M::of(*this);
    if constexpr (M::kIsElementSequence) {
      _basicCopyValues(*live, saved.get());
    } else if constexpr (M::kIsCollection) {
      live->clear();
      // Null means that the list was empty, so clearing it was enough.
      if (saved) live->copyValues(*saved);
    } else {
      store(M::kIndex, live, saved);
    }
  });
  Base::copyStateFromStorage(storage);
}

template <class X>
StorageOf<X>::StorageOf(const boost::uuids::uuid& uuid, const wz::zero::Model& model,
                        const wz::zero::meta::Class& metaClass, std::size_t flagCount)
    : ElementStorage(uuid, model, metaClass, flagCount) {}

template <class X>
StorageOf<X>::~StorageOf() = default;

// Tells whether a flagged member is back at its old value. It leans towards false: that merely
// keeps a change, while a wrong true would drop an old value that is still needed.
template <class M>
bool countsAsUnchanged(const typename M::Type& saved, const typename M::Type& live) {
  if constexpr (!M::kIsCollection) {
    return saved == live;
  } else if constexpr (M::kIsElementSequence) {
    if (!saved) return live->empty();
    // Beyond the empty case, only lists of one entry are compared: saved [a, b] against live [a,
    // b] gives false, and the change stays.
    if (saved->size() != 1 || live->size() != 1) return false;
    const wz::zero::ModelElement& old = *saved->begin();
    // That a reader has resolved a contained proxy is no change.
    return live->indexOfStored(old) ||
           (M::kContains &&
            live->indexOfStored(live->getOwner()->getModel()->peekResolveProxy(nullptr, old)));
  } else {
    // Primitive lists count as unchanged only if they were empty and are empty now; saved [3]
    // against live [3] remains a change.
    return !saved && live->empty();
  }
}

template <class X>
void StorageOf<X>::revertUnchanged(Element* element) {
  X::Impl::Members::forEach([&]<class M>(M) {
    // The flag is tested first, since a slot that was not saved would look like an old value that
    // was empty.
    if (isChanged(M::kIndex) && countsAsUnchanged<M>(saved<M>(), M::of(*element))) {
      dropChange(M::kIndex);
    }
  });
  ElementStorage::revertUnchanged(element);
}

template <class X>
wz::zero::Value StorageOf<X>::getOldValue(const wz::zero::meta::Property& property,
                                          const Element::ReflectionPrivateTag& tag) const {
  std::optional<wz::zero::Value> value;
  X::Impl::Members::select(property, [&]<class M>(M) {
    if (!isChanged(M::kIndex)) return;
    if constexpr (M::kIsCollection) {
      // makeValue dereferences the collection, so a null that stands for an empty list is replaced
      // by an empty collection without an owner, which stays in the slot.
      if (!saved<M>()) saved<M>() = makeCollection<M>(nullptr);
    }
    value = makeValue<M>(saved<M>());
  });
  // No value means that the property is not in Members or has not changed, and ElementStorage
  // answers.
  return value ? *std::move(value) : ElementStorage::getOldValue(property, tag);
}

}  // namespace vnmulticore
