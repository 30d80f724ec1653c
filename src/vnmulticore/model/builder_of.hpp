// The two halves of `X::Builder`: the values that it was given, and the framework's builder. A
// builder owns its child builders, and can create any number of elements. The definitions are in
// definitions.hpp.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/modeling/builder.hpp"
#include "platform/modeling/value.hpp"
#include "vnmulticore/collections/admission.hpp"
#include "vnmulticore/model/member.hpp"

namespace vnmulticore {

using ChildBuilder = std::unique_ptr<wz::zero::ModelElement::Builder>;

// The base of `X::Impl::BuilderImpl`. Its named operations only store: it is the owner's `setOrAdd`
// that also flags a property as given, and only what is flagged reaches the element.
template <class X>
class BuilderImplOf {
 public:
  explicit BuilderImplOf(wz::zero::ModelElement::Builder& owner);
  virtual ~BuilderImplOf();

  wz::zero::ModelElement::Builder& getOwner() const noexcept { return m_owner; }

  // The property's index, or -1 if it does not take this. A child is moved only if it is taken.
  int doSetOrAdd(const wz::zero::meta::Property& property, const wz::zero::Value& value);
  int doSetOrAdd(const wz::zero::meta::Property& property, ChildBuilder& child);

 protected:
  template <auto pointer>
  auto& given() {
    return static_cast<Slot<MemberAt<pointer>>&>(m_slots).value;
  }
  template <auto pointer>
  const auto& given() const {
    return static_cast<const Slot<MemberAt<pointer>>&>(m_slots).value;
  }

  // Of an attribute: the given value, or else the initial one.
  template <auto pointer, class M = MemberAt<pointer>>
  typename M::Type valueOf() const {
    return m_owner.isSet(M::kIndex) ? given<pointer>() : M::initialValue();
  }

  // Creates a child's element within the owner's cascade; empty if there is no child. The named
  // operations take any builder, so its class is checked here.
  template <class Child>
  Child createChild(const ChildBuilder& child) const {
    return child ? wz::zero::admit<Child>(m_owner.createChild(*child)) : Child();
  }

 private:
  template <class>
  friend class ElementOf;

  template <class M>
  struct Slot {
    using Entry = std::conditional_t<M::kContains, ChildBuilder, typename M::Entry>;
    std::conditional_t<M::kIsCollection, std::vector<Entry>, Entry> value;
  };

  template <class M>
  int setOrAddEntry(typename Slot<M>::Entry&& entry);

  wz::zero::ModelElement::Builder& m_owner;
  typename X::Impl::Members::template Slots<Slot> m_slots;
};

template <class X, class Builder>
class BuilderBaseOf : public wz::zero::ModelElement::Builder, private X::Impl::BuilderImpl {
 public:
  // Without a model, the builder needs `setModel` or a `createInto` operation.
  BuilderBaseOf();
  explicit BuilderBaseOf(const wz::zero::Model& model);
  ~BuilderBaseOf() override;

  const wz::zero::meta::Class& getMetaClass() const override;
  void setOrAdd(const wz::zero::meta::Property& property, const wz::zero::Value& value) override;
  void setOrAdd(const wz::zero::meta::Property& property, ChildBuilder& child) override;
  wz::zero::ModelElement doCreate(bool quiet, const boost::uuids::uuid& uuid) override;

  typename X::Impl::BuilderImpl& getBuilderImpl() noexcept { return *this; }

 private:
  using Base = wz::zero::ModelElement::Builder;

  template <class Argument>
  void setOrAddAndFlag(const wz::zero::meta::Property& property, Argument& argument);
};

}  // namespace vnmulticore
