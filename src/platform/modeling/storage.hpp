// What a recorded transaction keeps of one element: which properties changed and, in a class that
// the data model derives, what they held before. Elements know these two classes as
// `ModelElement::Impl::Changes` and `ModelElement::Impl::Storage`.
#pragma once

#include <boost/dynamic_bitset.hpp>
#include <cstddef>
#include <vector>

#include "platform/modeling/model_element.hpp"

namespace wz::zero {

class ElementChanges {
 public:
  ElementChanges(const boost::uuids::uuid& uuid, Model model, meta::Class metaClass,
                 std::size_t propertyCount);
  ElementChanges(const ElementChanges&) = delete;
  ElementChanges& operator=(const ElementChanges&) = delete;
  virtual ~ElementChanges();

  const boost::uuids::uuid& getUuid() const noexcept { return m_uuid; }
  const Model& getModel() const noexcept { return m_model; }
  const meta::Class& getMetaClass() const noexcept { return m_metaClass; }

  // One flag for each property index; flag 0 is never set.
  const boost::dynamic_bitset<>& getChangedFlags() const noexcept { return m_changed; }
  bool isChanged(std::size_t index) const { return index < m_changed.size() && m_changed[index]; }
  void setChanged(std::size_t index, bool changed);

 private:
  boost::uuids::uuid m_uuid;
  Model m_model;
  meta::Class m_metaClass;
  boost::dynamic_bitset<> m_changed;
};

class ElementStorage : public ElementChanges {
 public:
  // `flagCount` is one more than the number of properties.
  ElementStorage(const boost::uuids::uuid& uuid, const Model& model, const meta::Class& metaClass,
                 std::size_t flagCount);
  ~ElementStorage() override;

  // Empty unless a recording made this storage.
  const ModelElement& getElement() const noexcept { return m_element; }

  virtual void setOldContainer(const ModelElement& container, const meta::Property& property);
  bool hasOldContainer() const noexcept { return m_hasOldContainer; }
  const ModelElement& getOldContainer() const noexcept { return m_oldContainer; }
  const meta::Property& getOldContainingProperty() const noexcept { return m_oldProperty; }

  // Clears the flag of whatever is as it was.
  virtual void revertUnchanged(ModelElement::Impl* element);
  // An empty optional value for a property that has not changed. The value of a collection lives
  // only as long as this storage.
  virtual Value getOldValue(const meta::Property& property,
                            const ModelElement::Impl::ReflectionPrivateTag& tag) const;

 protected:
  // Leaves a saved value unflagged. Undo still restores it: equal is not identical.
  void dropChange(std::size_t index);

 private:
  friend class Recording;

  ModelElement m_element;
  ModelElement m_oldContainer;
  meta::Property m_oldProperty;
  std::vector<std::size_t> m_dropped;
  std::uint64_t m_recording = 0;
  ElementStorage* m_next = nullptr;  // the element's storage in another open recording
  bool m_hasOldContainer = false;
  bool m_wasAlive = true;
};

}  // namespace wz::zero
