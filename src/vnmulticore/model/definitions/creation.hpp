// Creating elements: bare, from a builder with all that they contain, and into a container.
#pragma once

#include <optional>

#include "vnmulticore/model/definitions/properties.hpp"

namespace vnmulticore {

// A bare element starts with its attributes at their initial values and its collections empty.
// Entering the model and the creation notice share one transaction, so a throw from either skips
// the commit.
template <class X>
X HandleOf<X>::create(const wz::zero::Model& model, const boost::uuids::uuid& uuid) {
  wz::zero::Transaction transaction = wz::zero::requireModel(model).beginTransaction(false);
  X element(new typename X::Impl(model, uuid));
  element->enterModel();
  element->notifyCreated();
  transaction.commit();
  return element;
}

// Elements ----------------------------------------------------------------------------------------

template <class X>
void ElementOf<X>::initialize(const BuilderImplOf<X>* builder) {
  // Fails the build if Members is incomplete for the class name, since the folds in these
  // templates reach a member only through that list.
  static_assert(X::Impl::Members::isCompleteFor(X::kName));
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (M::kIsAttribute) {
      M::of(*this) = builder ? builder->template valueOf<M::kPointer>() : M::initialValue();
    } else if constexpr (M::kIsCollection) {
      // Each collection has to exist from here on, because read and has dereference the pointer
      // without a null test. A builder's entries are not copied yet; takeReferences and
      // cascadeCreation add them.
      M::of(*this) = makeCollection<M>(this);
    }
  });
}

// Fills the members that are neither attributes, which initialize has set, nor contained children,
// which cascadeCreation makes.
template <class X>
void ElementOf<X>::takeReferences(const BuilderImplOf<X>& builder) {
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (!M::kIsAttribute && !M::kContains) {
      if (!builder.getOwner().isSet(M::kIndex)) return;
      const auto& given = builder.template given<M::kPointer>();
      if constexpr (M::kIsSingleReference) {
        assign<M::kPointer>(given);
      } else {
        M::of(*this)->reserve(given.size());
        for (const auto& entry : given) place<M::kPointer>(entry);
      }
    }
  });
}

template <class X>
void ElementOf<X>::cascadeCreation(const BuilderImplOf<X>& builder) {
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (M::kContains) {
      if (!builder.getOwner().isSet(M::kIndex)) return;
      const auto& given = builder.template given<M::kPointer>();
      const auto createAndPlace = [&](const ChildBuilder& child) {
        // Children arrive as builders, so each is turned into an element before it can be placed.
        place<M::kPointer>(builder.template createChild<typename M::Entry>(child));
      };
      if constexpr (M::kIsCollection) {
        M::of(*this)->reserve(given.size());
        std::ranges::for_each(given, createAndPlace);
      } else {
        createAndPlace(given);
      }
    }
  });
}

template <class X>
template <auto pointer>
void ElementOf<X>::place(const typename MemberAt<pointer>::Entry& entry) {
  using M = MemberAt<pointer>;
  if constexpr (M::kIsElementSequence) {
    read<pointer>().add(entry);
  } else if constexpr (M::kIsCollection) {
    read<pointer>().push_back(entry);
  } else {
    assign<pointer>(entry);
  }
}

// The transaction encloses both the creation and the placing, so a throw from place skips this
// commit. The cast is unchecked: the builder must produce a Child.
template <class X>
template <auto pointer, class Child>
Child ElementOf<X>::createInto(BuilderWrapperOf<Child> builder, const boost::uuids::uuid& uuid) {
  wz::zero::Transaction transaction = beginTransaction();
  builder.get().setModel(getModel());
  auto child = wz::zero::uncheckedHandleCast<Child>(builder.get().create(uuid));
  place<pointer>(child);
  transaction.commit();
  return child;
}

// Builders ----------------------------------------------------------------------------------------

template <class X>
BuilderImplOf<X>::BuilderImplOf(wz::zero::ModelElement::Builder& owner) : m_owner(owner) {
  // Gives unset attributes the initial value that a bare create uses, because initialize asks the
  // builder for attributes without testing whether they were set.
  X::Impl::Members::forEach([&]<class M>(M) {
    if constexpr (M::kIsAttribute) given<M::kPointer>() = M::initialValue();
  });
}

template <class X>
BuilderImplOf<X>::~BuilderImplOf() = default;

// Returns the member's index so that the caller can flag it. A collection grows with each call
// while a single value is replaced: a and then b leave [a, b] or just b.
template <class X>
template <class M>
int BuilderImplOf<X>::setOrAddEntry(typename Slot<M>::Entry&& entry) {
  if constexpr (M::kIsCollection) {
    given<M::kPointer>().push_back(std::move(entry));
  } else {
    given<M::kPointer>() = std::move(entry);
  }
  return static_cast<int>(M::kIndex);
}

template <class X>
int BuilderImplOf<X>::doSetOrAdd(const wz::zero::meta::Property& property,
                                 const wz::zero::Value& value) {
  int index = -1;
  X::Impl::Members::select(property, [&]<class M>(M) {
    // For a containment the index stays -1, as its entries come as builders through the other
    // overload; setOrAddAndFlag then hands the call to Base.
    if constexpr (!M::kContains) index = setOrAddEntry<M>(value.getValue<typename M::Entry>());
  });
  return index;
}

template <class X>
int BuilderImplOf<X>::doSetOrAdd(const wz::zero::meta::Property& property, ChildBuilder& child) {
  int index = -1;
  X::Impl::Members::select(property, [&]<class M>(M) {
    if constexpr (M::kContains) {
      // The child is moved from only if its class conforms to the property's type. A null or
      // unsuitable child is left as it was, so Base::setOrAdd still receives it whole.
      if (child && child->getMetaClass()->conformsTo(property->getType())) {
        index = setOrAddEntry<M>(std::move(child));
      }
    }
  });
  return index;
}

template <class X, class Builder>
BuilderBaseOf<X, Builder>::BuilderBaseOf() : BuilderBaseOf(wz::zero::Model()) {}

template <class X, class Builder>
BuilderBaseOf<X, Builder>::BuilderBaseOf(const wz::zero::Model& model)
    : Base(X::Impl::Members::kCount + 1, model), X::Impl::BuilderImpl(static_cast<Base&>(*this)) {}

template <class X, class Builder>
BuilderBaseOf<X, Builder>::~BuilderBaseOf() = default;

template <class X, class Builder>
const wz::zero::meta::Class& BuilderBaseOf<X, Builder>::getMetaClass() const {
  return X::metaClass();
}

template <class X, class Builder>
template <class Argument>
void BuilderBaseOf<X, Builder>::setOrAddAndFlag(const wz::zero::meta::Property& property,
                                                Argument& argument) {
  const int index = this->doSetOrAdd(property, argument);
  // Index 0 is a valid member; only a negative one means that no member took the argument. The
  // flag set below is what takeReferences and cascadeCreation test through isSet.
  if (index < 0) {
    Base::setOrAdd(property, argument);
  } else {
    markSet(static_cast<std::size_t>(index));
  }
}

template <class X, class Builder>
void BuilderBaseOf<X, Builder>::setOrAdd(const wz::zero::meta::Property& property,
                                         const wz::zero::Value& value) {
  setOrAddAndFlag(property, value);
}

template <class X, class Builder>
void BuilderBaseOf<X, Builder>::setOrAdd(const wz::zero::meta::Property& property,
                                         ChildBuilder& child) {
  setOrAddAndFlag(property, child);
}

// The outermost builder opens the cascade and is the one to commit it, after its own transaction.
// A nested builder finds the orchestrator in place and, if its element was already created,
// returns that one rather than making a second.
template <class X, class Builder>
wz::zero::ModelElement BuilderBaseOf<X, Builder>::doCreate(bool quiet,
                                                           const boost::uuids::uuid& uuid) {
  std::optional<Orchestrator> ownCascade;
  if (getOrchestrator() == nullptr) {
    ownCascade.emplace(*this);
  } else if (wz::zero::ModelElement created = getOrchestrator()->getCreatedElement(*this)) {
    return created;
  }

  // Even in a cascade that goes on, a creation that fails leaves no trace.
  wz::zero::Transaction transaction = wz::zero::requireModel(getModel()).beginTransaction(false);
  X element(new typename X::Impl(getBuilderImpl(), uuid));
  adopt(element);
  element->takeReferences(getBuilderImpl());
  // A quiet creation still takes attributes and references, but sends no notice and creates no
  // children.
  if (!quiet) {
    element->notifyCreated();
    element->cascadeCreation(getBuilderImpl());
  }
  transaction.commit();
  if (ownCascade) ownCascade->commit();
  return element;
}

}  // namespace vnmulticore
