// What the collections of numbers and of enumeration values have in common. Values have no
// identity, so there is no far end to keep in step. Used by the thread that is using the owner's
// model. An edit that throws has changed nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/modeling/collection.hpp"
#include "vnmulticore/collections/value_functions.hpp"

namespace wz::zero {

template <class T, class Container>
class PrimitiveCollection : public AbstractPrimitiveCollection {
 public:
  using value_type = T;

  meta::Type getCollectionType() const override { return modelTypeOf<T>(); }
  bool empty() const override { return m_values.empty(); }
  std::size_t size() const override { return m_values.size(); }

  // `other` may be this collection.
  void copyValues(const PrimitiveCollection& other) {
    bracketed([&] { exchange(m_values, other.m_values); });
  }
  void copyContents(const AbstractOwnedCollection& source) override {
    copyValues(dynamic_cast<const PrimitiveCollection&>(source));
  }
  void clear() override {
    bracketed([&] {
      if (!m_values.empty()) exchange(m_values, {});
    });
  }

  // None while the registry does not know the values' type.
  std::vector<Value> getAllValues() const override {
    const meta::Type type = getCollectionType();
    std::vector<Value> values;
    if (!type) return values;
    values.reserve(size());
    for (const T value : m_values) values.push_back(Value::create(type, value));
    return values;
  }

 protected:
  using AbstractPrimitiveCollection::AbstractPrimitiveCollection;

  Container m_values;
};

}  // namespace wz::zero
