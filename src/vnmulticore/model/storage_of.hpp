// `X::Impl::Storage`: the old values of one element, as a recorded transaction keeps them. The
// definitions are in definitions.hpp.
#pragma once

#include <cstddef>

#include "platform/modeling/storage.hpp"
#include "platform/modeling/value.hpp"

namespace vnmulticore {

template <class X>
class ElementOf;

template <class X>
class StorageOf final : public wz::zero::ElementStorage {
  using Element = wz::zero::ModelElement::Impl;

 public:
  StorageOf(const boost::uuids::uuid& uuid, const wz::zero::Model& model,
            const wz::zero::meta::Class& metaClass, std::size_t flagCount);
  ~StorageOf() override;

  // A list counts as unchanged only if it is empty or holds one element, before and after: longer
  // ones are not compared.
  void revertUnchanged(Element* element) override;
  // A proxy is given as a proxy.
  wz::zero::Value getOldValue(const wz::zero::meta::Property& property,
                              const Element::ReflectionPrivateTag& tag) const override;

 private:
  friend class ElementOf<X>;

  // Of the member's own type. For a collection that is a snapshot without an owner, or null for an
  // empty one; `getOldValue` makes it on demand.
  template <class M>
  struct Slot {
    mutable typename M::Type value{};
  };

  template <class M>
  typename M::Type& saved() const {
    return static_cast<const Slot<M>&>(m_slots).value;
  }

  typename X::Impl::Members::template Slots<Slot> m_slots;
};

}  // namespace vnmulticore
