// The collection behind a many-valued property of enumeration values that is not ordered: a
// standard range, ascending and without duplicates.
#pragma once

#include <set>
#include <utility>

#include "vnmulticore/collections/primitive_collection.hpp"

namespace wz::zero {

template <class E, class Container>
class PrimitiveSetBase : public PrimitiveCollection<E, Container> {
  using Base = PrimitiveCollection<E, Container>;

 public:
  using const_iterator = typename Container::const_iterator;

  const_iterator begin() const { return this->m_values.begin(); }
  const_iterator end() const { return this->m_values.end(); }

  // Both announce a change, even when there is none.
  void insert(E value) {
    edit([&](Container& values) { return values.insert(value).second; });
  }
  void erase(E value) {
    edit([&](Container& values) { return values.erase(value) != 0; });
  }

  void genericAdd(const Value& value) override { insert(value.getValue<E>()); }
  void genericRemove(const Value& value) override { erase(value.getValue<E>()); }
  AbstractPrimitiveCollection::Kind getKind() const override { return Base::kSet; }

 protected:
  using Base::Base;

 private:
  // An enumeration has few literals, so an edit can afford a copy.
  template <class Change>
  void edit(Change changes) {
    this->bracketed([&] {
      Container values = this->m_values;
      if (changes(values)) this->exchange(this->m_values, std::move(values));
    });
  }
};

template <class E>
class PrimitiveSet final : public PrimitiveSetBase<E, std::set<E>> {
 public:
  PrimitiveSet(ModelElement::Impl* owner, const meta::Property& property)
      : PrimitiveSetBase<E, std::set<E>>(owner, property) {}
};

}  // namespace wz::zero
