// The base of `X::Impl`: every operation of a model class, written once for each kind of property
// and folded over `X::Impl::Members`. The definitions are in definitions.hpp. An element is used
// by the thread that is using its model.
//
// The named operations of the classes follow these rules:
// - A setter refuses a proxy and a destroyed element, and does nothing if the value is unchanged.
//   Otherwise it runs in a transaction of its own, announces the change, and keeps the far end or
//   the container in step. If it throws, nothing has changed.
// - The getter of a reference silently stores what a proxy resolves to, and forgets an element
//   that was destroyed in another model. `hasR` does neither, and nor does an observer's read.
// - A basic setter only stores: no check of its argument, no notice, no far end.
// - The getters of a list of elements refuse a proxy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/modeling/model_element.hpp"
#include "vnmulticore/collections/element_sequence.hpp"
#include "vnmulticore/collections/primitive_sequence.hpp"
#include "vnmulticore/model/builder_of.hpp"
#include "vnmulticore/model/handle_of.hpp"
#include "vnmulticore/model/storage_of.hpp"

namespace vnmulticore {

using wz::zero::ElementSequence;
using wz::zero::PrimitiveSequence;

template <class X>
class ElementOf : public wz::zero::ModelElement::Impl {
  using Base = wz::zero::ModelElement::Impl;
  using ModelElement = wz::zero::ModelElement;
  using Property = wz::zero::meta::Property;
  using Tag = ReflectionPrivateTag;
  using Value = wz::zero::Value;

 public:
  using Self = X;
  using Uuid = boost::uuids::uuid;
  using Storage = StorageOf<X>;
  template <class Builder>
  using BuilderBase = BuilderBaseOf<X, Builder>;

  X This() const;
  const wz::zero::meta::Class& getMetaClass() const override;

  bool hasPropertyValue(const Property& property, const Tag& tag) const override;
  // The value of a many-valued property refers to the live collection.
  Value getPropertyValue(const Property& property, const Tag& tag) const override;
  void setPropertyValue(const Property& property, const Value& value, const Tag& tag) override;
  Property getPropertyByIndex(std::size_t index) const override;

  void inverseAdd(const ModelElement& element, const Property& property) override;
  void inverseRemove(const ModelElement& element, const Property& property) override;
  bool inverseContainsProxyTo(const ModelElement& element, const Property& property) const override;
  bool storeFinding(const wz::zero::Finding& finding) override;
  void joinLinkedModels() const override;
  void disassociateIncoming() override;
  void basicDisassociateAll() override;
  void convertReferencesToProxies(bool convert, boost::optional<wz::zero::ProxyId>& id) override;
  void doDestroy(bool notify, bool disassociate) override;

  std::unique_ptr<Changes> createChanges() const override;
  std::unique_ptr<wz::zero::ElementStorage> createStorage() const override;
  void copyValue(wz::zero::ElementStorage* storage, std::size_t index) const override;
  void copyStateFromStorage(wz::zero::ElementStorage* storage) override;

  // What the named operations forward to; `pointer` is a member of `X::Impl`. These are for the
  // library's own sources, which include definitions.hpp.
  template <auto pointer>
  decltype(auto) read() const;
  template <auto pointer>
  bool has() const;
  template <auto pointer>
  void assign(const typename MemberAt<pointer>::Type& value);
  template <auto pointer>
  void basicAssign(const typename MemberAt<pointer>::Type& element);
  // Assigns to a single-valued property, appends to a many-valued one.
  template <auto pointer>
  void place(const typename MemberAt<pointer>::Entry& entry);
  // Creating and placing are one transaction. The builder gets this element's model.
  template <auto pointer, class Child>
  Child createInto(BuilderWrapperOf<Child> builder, const boost::uuids::uuid& uuid);

 protected:
  ElementOf(const wz::zero::Model& model, const boost::uuids::uuid& uuid) : Base(model, uuid) {}
  ElementOf(const BuilderImplOf<X>& builder, const boost::uuids::uuid& uuid)
      : Base(builder.getOwner(), uuid) {}

  // For the constructors of `X::Impl`: makes the collections, and gives the attributes their
  // initial values or those of the builder.
  void initialize(const BuilderImplOf<X>* builder = nullptr);
  void invalidate() noexcept override;

 private:
  template <class, class>
  friend class BuilderBaseOf;

  // The rest of a creation from a builder. Other elements come to hold this one here, so it has to
  // wait until the constructor is done: a failure must not free the element under them.
  void takeReferences(const BuilderImplOf<X>& builder);
  void cascadeCreation(const BuilderImplOf<X>& builder);

  void refuseProxy() const;
  // Reads a reference that holds a proxy or a destroyed element. Kept out of the common path.
  template <class M>
  [[gnu::cold]] typename M::Type readUnsettled() const;
  template <class M>
  void storeFound(const ModelElement& element) const;
  template <class M>
  bool isUnchangedBy(const typename M::Type& value) const;
  template <class M>
  void assignReference(const typename M::Type& element);
  template <class M>
  void dropReferences();
};

}  // namespace vnmulticore
