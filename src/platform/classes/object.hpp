// Scripting objects, and ways to go through several of them. Objects are counted: arrays and
// `HOBInterfacePtr`s share them. For the host's thread only.
#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/arrays/array.hpp"
#include "platform/classes/name.hpp"
#include "platform/foundation/memory.hpp"

namespace hobj {

class HOBClass;

class HOBInterface final : public matrix::HandleObject {
 public:
  explicit HOBInterface(HOBClass& objectClass, void* native = nullptr);
  HOBInterface(const HOBInterface&) = delete;
  HOBInterface& operator=(const HOBInterface&) = delete;
  // Hands the native object to the `releaseInstance` of the class's description.
  ~HOBInterface() override;

  HOBClass& getClass() const { return *m_class; }

  // Null unless this object is bound, and is of the named class or of a subclass.
  void* getNativeObject(Name className) const;

  // Makes an unbound object one of `objectClass` that stands for `native`.
  void bind(HOBClass& objectClass, void* native) noexcept;

 private:
  HOBClass* m_class;
  void* m_native;
};

using HOBInterfacePtr = boost::intrusive_ptr<HOBInterface>;

// The 1-by-1 array that holds `object`.
jxArray toArray(const HOBInterfacePtr& object);

class HOBIterator : public boost::intrusive_ref_counter<HOBIterator, boost::thread_unsafe_counter> {
 public:
  explicit HOBIterator(std::vector<HOBInterfacePtr> objects) : m_objects(std::move(objects)) {}

  // Null after the last one.
  HOBInterfacePtr nextElement() {
    return m_next < m_objects.size() ? m_objects[m_next++] : nullptr;
  }

 private:
  std::vector<HOBInterfacePtr> m_objects;
  std::size_t m_next = 0;
};

using HOBIteratorPtr = boost::intrusive_ptr<HOBIterator>;

// An iterator that may be absent, and then is empty. Its elements last as long as it does.
template <class Element>
class Enumeration : public foundation::core::HostAllocated {
 public:
  explicit Enumeration(HOBIteratorPtr iterator = nullptr) : m_iterator(std::move(iterator)) {}

  Element nextElement() { return m_iterator ? m_iterator->nextElement().get() : nullptr; }

 private:
  HOBIteratorPtr m_iterator;
};

}  // namespace hobj
