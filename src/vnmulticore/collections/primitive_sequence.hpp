// The ordered list behind a many-valued property of numbers or enumeration values: a standard
// range. If the property is unique, a value that is there already is ignored.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "vnmulticore/collections/primitive_collection.hpp"
#include "vnmulticore/collections/sequence_position.hpp"

namespace wz::zero {

template <class T>
class PrimitiveSequence;

namespace internal {
template <class T, bool = false>
using SequenceIteratorPrimitive = SequencePosition<PrimitiveSequence<T>, T>;
}

template <class T>
class PrimitiveSequence final : public PrimitiveCollection<T, std::vector<T>> {
  using Base = PrimitiveCollection<T, std::vector<T>>;

 public:
  class SequenceInterface;
  using Position = internal::SequenceIteratorPrimitive<T, false>;
  using const_iterator = Position;

  // Both `owner` and `property` may be null.
  PrimitiveSequence(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner,
                    const meta::Property::Impl* property)
      : Base(owner, meta::Property(property)),
        m_interface(std::make_unique<SequenceInterface>(*this)),
        m_unique(property != nullptr && property->isUnique()) {}

  bool isUnique() const noexcept { return m_unique; }
  void reserve(std::size_t count) { m_values.reserve(count); }

  Position begin() const { return {*this, 0}; }
  Position end() const { return {*this, m_values.size()}; }
  const T& derefAt(Position position) const { return m_values[position.slot()]; }

  void push_back(T value) { insert(end(), value); }

  // Where the value now stands.
  Position insert(Position position, T value) {
    if (isDuplicate(value)) return find(value);
    const std::size_t slot = position.slot();
    this->bracketed([&] {
      internal::reserveOneMore(m_values);
      this->note([this, slot] { m_values.erase(at(slot)); });
      m_values.insert(at(slot), value);
    });
    return position;
  }

  Position erase(Position position) {
    const std::size_t slot = position.slot();
    this->bracketed([&] {
      // The list keeps the room, so the inverse does not allocate.
      this->note([this, slot, value = m_values[slot]] { m_values.insert(at(slot), value); });
      m_values.erase(at(slot));
    });
    return position;
  }

  void genericAdd(const Value& value) override { push_back(value.getValue<T>()); }
  void genericRemove(const Value& value) override {
    if (const Position found = find(value.getValue<T>()); found != end()) erase(found);
  }
  GenericPrimitiveInterface* getGenericInterface() const override { return m_interface.get(); }
  AbstractPrimitiveCollection::Kind getKind() const override { return Base::kSequence; }

 private:
  using Base::m_values;

  auto at(std::size_t slot) { return internal::iteratorAt(m_values, slot); }
  Position find(T value) const { return std::find(begin(), end(), value); }
  bool isDuplicate(T value) const { return m_unique && find(value) != end(); }

  void replace(std::size_t slot, T value) {
    if (isDuplicate(value)) return;
    this->bracketed([&] {
      this->apply([this, slot, other = value]() mutable { std::swap(m_values[slot], other); });
    });
  }

  std::unique_ptr<SequenceInterface> m_interface;
  bool m_unique;
};

template <class T>
class PrimitiveSequence<T>::SequenceInterface final : public GenericPrimitiveSequenceInterface {
 public:
  explicit SequenceInterface(PrimitiveSequence& sequence) : m_sequence(sequence) {}

  Value genericAt(std::size_t index) const override {
    const meta::Property& property = m_sequence.getCollectionProperty();
    return Value::create(property ? property->getType() : m_sequence.getCollectionType(),
                         *existing(index));
  }
  void genericInsert(const Value& value, std::size_t index) override {
    Base::checkIndex(index, m_sequence.size() + 1);
    m_sequence.insert({m_sequence, index}, value.getValue<T>());
  }
  void genericReplace(const Value& value, std::size_t index) override {
    m_sequence.replace(existing(index).slot(), value.getValue<T>());
  }
  void genericRemoveAt(std::size_t index) override { m_sequence.erase(existing(index)); }
  int genericIndexOf(const Value& value) const override {
    const Position found = m_sequence.find(value.getValue<T>());
    return found == m_sequence.end() ? -1 : static_cast<int>(found.slot());
  }

 private:
  Position existing(std::size_t index) const {
    Base::checkIndex(index, m_sequence.size());
    return {m_sequence, index};
  }

  PrimitiveSequence& m_sequence;
};

}  // namespace wz::zero
