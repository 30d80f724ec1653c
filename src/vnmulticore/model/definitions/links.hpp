// What the framework asks of an element in order to keep both ends of its links in step, and to
// take it out of its model. All of it runs inside the caller's transaction.
#pragma once

#include "vnmulticore/model/definitions/properties.hpp"

namespace vnmulticore {

// Stores the element at this end without calling back to it. A property that is not in Members
// goes to Base.
template <class X>
void ElementOf<X>::inverseAdd(const ModelElement& element, const Property& property) {
  const bool own = X::Impl::Members::select(property, [&]<class M>(M) {
    if constexpr (M::kIsElementSequence) {
      notifyModifying(M::kIndex);
      _basicAdd(*M::of(*this), element);
    } else if constexpr (M::kIsSingleReference) {
      const auto typed = wz::zero::uncheckedHandleCast<typename M::Type>(element);
      notifyModifying(M::kIndex);
      // A single end holds one partner, so the old one must let go of this element or it would
      // keep a one-sided link. If x held a and b arrives, a is told to forget x, and then b is
      // stored.
      if constexpr (M::kHasOpposite) _inverseRemoveThis(M::of(*this).get(), M::opposite());
      basicAssign<M::kPointer>(typed);
    } else {
      Base::inverseAdd(element, property);
    }
  });
  if (!own) Base::inverseAdd(element, property);
}

template <class X>
void ElementOf<X>::inverseRemove(const ModelElement& element, const Property& property) {
  const bool own = X::Impl::Members::select(property, [&]<class M>(M) {
    if constexpr (M::kIsElementSequence) {
      _basicRemove(*M::of(*this), element);
    } else if constexpr (M::kIsSingleReference) {
      // Whatever the end holds goes, even if it is not `element`.
      notifyModifying(M::kIndex);
      basicAssign<M::kPointer>({});
    } else {
      Base::inverseRemove(element, property);
    }
  });
  if (!own) Base::inverseRemove(element, property);
}

// An empty optional means that no own, non-contained reference matched, and Base answers instead.
// A stored false is an answer in itself.
template <class X>
bool ElementOf<X>::inverseContainsProxyTo(const ModelElement& element,
                                          const Property& property) const {
  std::optional<bool> holds;
  X::Impl::Members::select(property, [&]<class M>(M) {
    if constexpr (M::kIsElementSequence && !M::kContains) {
      holds = _basicContainsProxyTo(*M::of(*this), element);
    } else if constexpr (M::kIsSingleReference && !M::kContains) {
      const auto& stored = M::of(*this);
      if (stored != element && stored && stored->isProxy() && peekResolveProxy(stored) == element) {
        // `stored` refers to the field, so once the match is written the comparison below sees the
        // element and not the proxy.
        storeFound<M>(element);
      }
      holds = stored == element;
    }
  });
  return holds ? *holds : Base::inverseContainsProxyTo(element, property);
}

// For a single reference, the finding is applied only while the field still holds `before`. If
// another value has taken its place, nothing is written and the result is false.
template <class X>
bool ElementOf<X>::storeFinding(const wz::zero::Finding& finding) {
  if (finding.slot == wz::zero::Finding::kContainer) return Base::storeFinding(finding);
  bool stored = false;
  X::Impl::Members::select(finding.property, [&]<class M>(M) {
    if constexpr (M::kIsElementSequence) {
      stored = M::of(*this)->storeFinding(finding.slot, finding.before, finding.after);
    } else if constexpr (M::kIsSingleReference) {
      stored = M::of(*this) == finding.before;
      if (stored) storeFound<M>(finding.after);
    }
  });
  return stored;
}

// Empties an element list or a single reference without telling the far end. Attributes and
// primitive lists match neither branch and keep their values.
template <class X>
template <class M>
void ElementOf<X>::dropReferences() {
  if constexpr (M::kIsElementSequence) {
    _basicClear(*M::of(*this));
  } else if constexpr (M::kIsSingleReference) {
    basicAssign<M::kPointer>({});
  }
}

template <class X>
void ElementOf<X>::joinLinkedModels() const {
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (M::kHasOpposite && M::kIsCollection) {
      for (const auto& target : *M::of(*this)) joinModelOf(target.get());
    } else if constexpr (M::kHasOpposite) {
      // Goes through read, so a proxy gets its chance to resolve before its model is joined.
      joinModelOf(read<M::kPointer>().get());
    }
  });
}

template <class X>
void ElementOf<X>::disassociateIncoming() {
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (M::kIsSingleReference && !M::kContains) {
      // assign also releases the far end of a two-way reference.
      assign<M::kPointer>({});
    } else if constexpr (M::kIsElementSequence && M::kHasOpposite) {
      // The far ends are told while the list still names them; clearing it first would lose whom
      // to tell.
      for (const auto& element : *M::of(*this)) _inverseRemoveThis(element.get(), M::opposite());
      dropReferences<M>();
    }
  });
}

template <class X>
void ElementOf<X>::basicDisassociateAll() {
  X::Impl::Members::forEach([&]<class M>(M) { dropReferences<M>(); });
}

// With `convert`, far ends in other models are turned to proxies before the references that lead
// to them are dropped. Without it only the dropping happens. Contained members are kept in both
// cases.
template <class X>
void ElementOf<X>::convertReferencesToProxies(bool convert,
                                              boost::optional<wz::zero::ProxyId>& id) {
  const auto convertFarEnd = [&](const ModelElement& target, const Property& opposite) {
    if (!target || target->isProxy() || sharesModelWith(*target.get())) return;
    // Obtained at the first far end that needs it and kept in the caller's variable, so that later
    // ones reuse it.
    if (!id) id = _getPersistentProxyId();
    _convertToProxy(target.get(), opposite, *id);
  };
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (M::kHasOpposite && M::kIsCollection) {
      if (convert) {
        for (const auto& target : *M::of(*this)) convertFarEnd(target, M::opposite());
      }
    } else if constexpr (M::kHasOpposite) {
      if (convert) convertFarEnd(M::of(*this), M::opposite());
    }
    if constexpr (!M::kContains) dropReferences<M>();
  });
}

template <class X>
void ElementOf<X>::doDestroy(bool notify, bool disassociate) {
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (M::kContains && M::kIsCollection) {
      for (const ModelElement& child : M::of(*this)->getAllValuesAndProxies()) {
        // A proxy in the list is not destroyed, only dropped with the list's other entries below.
        if (child && !child->isProxy()) child->destroyRecursively(notify, false, disassociate);
      }
      dropReferences<M>();
    } else if constexpr (M::kContains) {
      if (!M::of(*this)) return;
      notifyModifying(M::kIndex);
      M::of(*this)->destroyRecursively(notify, false, disassociate);
      dropReferences<M>();
    }
  });
  // Comes last, so the contained children are dealt with before the element itself.
  Base::doDestroy(notify, disassociate);
}

template <class X>
void ElementOf<X>::invalidate() noexcept {
  // Reports the collections before Base::invalidate runs. The method is noexcept, so an exception
  // that escapes the callback ends the program.
  if (const auto callback = m_callback) {
    X::Impl::Members::forEach([&]<class M>(M) {
      if constexpr (M::kIsCollection) callback(this, M::of(*this).get());
    });
  }
  Base::invalidate();
}

}  // namespace vnmulticore
