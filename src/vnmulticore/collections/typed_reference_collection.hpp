// What the collections of elements of class `X` have in common: a container of handles.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/modeling/collection.hpp"
#include "platform/modeling/meta.hpp"

namespace wz::zero {

template <class X, class Container>
class TypedReferenceCollection : public ReferenceCollection {
 public:
  meta::Type getCollectionType() const override { return X::metaClass(); }
  bool empty() const override { return m_elements.empty(); }
  std::size_t size() const noexcept { return m_elements.size(); }

  void basicClear() override {
    modifying();
    if (!m_elements.empty()) replaceAll({});
  }
  void basicCopyValues(const ReferenceCollection& source) override {
    const auto& typed = dynamic_cast<const TypedReferenceCollection&>(source);
    bracketed([&] { replaceAll(typed.m_elements); });
  }

 protected:
  using ReferenceCollection::ReferenceCollection;

  static bool isProxy(const ModelElement& element) noexcept {
    return element.get() != nullptr && element->isProxy();
  }

  void replaceAll(Container elements) {
    // A model that goes leaves proxies in the collection, but not in the journal's copy of it.
    if (getOwner() && getOpposite()) {
      for (const X& element : m_elements) keepModelOf(element);
    }
    apply([this, other = std::move(elements)]() mutable {
      m_elements.swap(other);
      didReplaceAll();
    });
  }
  virtual void didReplaceAll() noexcept {}

  Container m_elements;
};

}  // namespace wz::zero
