// Counted objects and the handles on them. Models, model elements and meta elements are all
// reached through handles: one pointer, copied freely. A handle keeps its object's memory, not its
// life; once the object is destroyed, the handle tests false. Counts are atomic, so handles may be
// copied and dropped on any thread.
#pragma once

#include <atomic>
#include <boost/intrusive_ptr.hpp>
#include <concepts>
#include <cstdint>

#include "platform/modeling/identifier.hpp"

namespace wz::zero {

class AbstractOwnedCollection;
class Model;
namespace meta {
class Class;
}

class ElementImpl {
 public:
  // The count of an object that is being deleted: far enough from 0 that handles which come and
  // go meanwhile do not delete it again.
  static constexpr std::uint32_t REFCOUNT_DELETING = 0x8000'0000;

  // If set, is told of every collection whose owner is being invalidated.
  static void (*m_callback)(ElementImpl* owner, const AbstractOwnedCollection* collection) noexcept;

  static boost::uuids::uuid generateNewUuid();

  ElementImpl(const ElementImpl&) = delete;
  ElementImpl& operator=(const ElementImpl&) = delete;
  virtual ~ElementImpl();

  // Empty once the model is gone.
  virtual Model getModel() const = 0;
  virtual const meta::Class& getMetaClass() const = 0;

  void addRef() const noexcept { m_references.fetch_add(1, std::memory_order_relaxed); }
  virtual void removeRef() const noexcept final {
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) didLoseLastRef();
  }
  std::uint32_t getRefCount() const noexcept { return m_references.load(); }

  bool isAlive() const noexcept { return m_alive; }
  const boost::uuids::uuid& getUuid() const noexcept { return m_uuid; }

 protected:
  // A nil identifier is replaced by a fresh one.
  explicit ElementImpl(const boost::uuids::uuid& uuid);

  // Makes every handle on this object test false.
  virtual void invalidate() noexcept { m_alive = false; }

  virtual void didLoseLastRef() const noexcept;

  mutable std::atomic<std::uint32_t> m_references = 0;
  bool m_alive = false;

 private:
  friend void intrusive_ptr_add_ref(const ElementImpl* impl) noexcept { impl->addRef(); }
  friend void intrusive_ptr_release(const ElementImpl* impl) noexcept { impl->removeRef(); }

  boost::uuids::uuid m_uuid;
};

// The root of all handles. Handles are equal when they hold the same object.
class Element {
 public:
  Element() = default;
  explicit Element(const ElementImpl* impl) noexcept : m_impl(const_cast<ElementImpl*>(impl)) {}

  // Null only for an empty handle, not for a destroyed object.
  ElementImpl* get() const noexcept { return m_impl.get(); }
  explicit operator bool() const noexcept { return m_impl && m_impl->isAlive(); }

  // For holders of raw pointers. They change the count, never the handle.
  void addRef() const noexcept {
    if (m_impl) m_impl->addRef();
  }
  void removeRef() const noexcept {
    if (m_impl) m_impl->removeRef();
  }

  friend bool operator==(const Element& a, const Element& b) noexcept { return a.get() == b.get(); }

 private:
  boost::intrusive_ptr<ElementImpl> m_impl;
};

// The base of the handle class `X`, whose object is an `X::Impl`. Handles derive from each other
// as their objects do, so they convert upwards without touching a count.
template <class X, class Base>
class Handle : public Base {
 public:
  Handle() = default;
  template <class Object>
  explicit Handle(const Object* impl) noexcept : Base(impl) {
    static_assert(std::derived_from<Object, typename X::Impl>);
  }

  auto* get() const noexcept { return static_cast<typename X::Impl*>(Element::get()); }
  auto* operator->() const noexcept { return get(); }
};

// `element` as an `X`; empty if it is none.
template <class X>
X handleCast(const Element& element) noexcept {
  return X(dynamic_cast<const typename X::Impl*>(element.get()));
}

// `element` as the `X` that it is known to be.
template <class X>
X uncheckedHandleCast(const Element& element) noexcept {
  return X(static_cast<const typename X::Impl*>(element.get()));
}

}  // namespace wz::zero

template <std::derived_from<wz::zero::Element> X>
struct std::hash<X> {
  std::size_t operator()(const wz::zero::Element& element) const noexcept {
    const wz::zero::services::hashers::WZ0Hasher<boost::uuids::uuid> hasher;
    return element.get() ? hasher(element.get()->getUuid()) : 0;
  }
};
