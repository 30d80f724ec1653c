// The ordered list behind a many-valued property of class `X`: a standard range of handles, kept in
// step with the property's far end or with containment. Proxies stand in their slots like any
// element, and reading a slot resolves one where it can; so even readers must be on the thread that
// is using the owner's model. An edit that throws has changed nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/modeling/bloom_filter.hpp"
#include "platform/modeling/value.hpp"
#include "vnmulticore/collections/admission.hpp"
#include "vnmulticore/collections/relocation.hpp"
#include "vnmulticore/collections/sequence_position.hpp"
#include "vnmulticore/collections/typed_reference_collection.hpp"
#include "vnmulticore/messages/messages.hpp"

namespace wz::zero {

template <class X>
class ElementSequence final : public TypedReferenceCollection<X, std::vector<X>> {
  using Base = TypedReferenceCollection<X, std::vector<X>>;

 public:
  class ElementRef;
  class GenericSequence;
  using value_type = X;
  using Position = internal::SequencePosition<ElementSequence, X>;
  using const_iterator = Position;

  // `opposite` is empty if the property has no far end. A `filter`, which must be empty, lets
  // `contains` answer most misses without a search.
  ElementSequence(ModelElement::Impl* owner, const meta::Property& property,
                  const meta::Property& opposite, bool unique,
                  std::unique_ptr<SaturatedBloomFilter> filter = nullptr)
      : Base(owner, property, opposite, std::make_unique<GenericSequence>(*this)),
        m_filter(std::move(filter)),
        m_unique(unique) {}

  bool isUnique() const noexcept { return m_unique; }
  void reserve(std::size_t count) { m_elements.reserve(count); }

  Position begin() const { return {*this, 0}; }
  Position end() const { return {*this, this->size()}; }
  const X& derefAt(Position position) const;
  X getAt(Position position) const { return derefAt(position); }
  const X& operator[](std::size_t slot) const { return derefAt({*this, slot}); }
  ElementRef operator[](std::size_t slot) { return {*this, slot}; }

  // False for a proxy. If the far end is single-valued, the answer is read from there.
  bool contains(const X& element) const;

  // These take their element by value, because it may stand in a list that the edit shifts. An
  // empty handle, a destroyed element and a duplicate in a unique sequence are ignored by the
  // first two, and refused by the third.
  void add(X element);
  Position insert(Position position, X element);
  void assignAt(ElementRef reference, X element);
  virtual void basicReplaceAt(std::size_t slot, X element);

  Position erase(Position position);
  void erase(Position first, Position last);

  void resolveProxyAt(std::size_t slot) const;
  // For the owner's operation of the same name.
  bool storeFinding(std::size_t slot, const ModelElement& before, const ModelElement& after);

  std::vector<ModelElement> getAllValues() const override;
  std::vector<ModelElement> getAllValuesAndProxies() const override {
    return {m_elements.begin(), m_elements.end()};
  }
  void replaceProxy(const ModelElement& element, std::size_t index) override;
  void resolveAll() override { resolve(true); }
  void resolveLocal() override { resolve(false); }
  void basicAdd(const ModelElement& element) override;
  void basicRemove(const ModelElement& element) override;
  bool basicContainsProxyTo(const ModelElement& element) override;
  std::optional<std::size_t> indexOfStored(const ModelElement& element) const override;

 private:
  using Base::isProxy;
  using Base::m_elements;
  using typename Base::Operation;
  using typename Base::Write;
  using Tag = ModelElement::Impl::ReflectionPrivateTag;

  bool hasSingleFarEnd() const { return this->getOpposite() && !this->getOpposite()->isMany(); }
  bool farEndNamesOwner(const ModelElement& element, const Tag& tag) const;
  void resolve(bool otherModelsToo) const;
  // Whether the far end lets `element` take the place of a proxy, and then names the owner.
  bool farEndAdmits(const ModelElement& element) const;
  // Runs `change` announced, in a bracket that spans the models of `entering`, which may be empty,
  // and of what leaves the slots from `first` up to `last`.
  template <class Change>
  void relink(std::size_t first, std::size_t last, const X& entering, Change change);
  void insertAttached(std::size_t slot, const X& element);
  // Detaches the elements of the slots from `first` up to `last`, which are about to go.
  void detachRange(std::size_t first, std::size_t last);

  // The edits of one slot. Each notes its own inverse, so none of them copies the list.
  void insertSlot(std::size_t slot, X element);
  void eraseSlot(std::size_t slot);
  void replaceSlot(std::size_t slot, X element, Write write = Write::Edit);
  // These two do not allocate: the list has had the room before, and never gives any back.
  void putIn(std::size_t slot, X element) noexcept;
  void takeOut(std::size_t slot) noexcept;

  // Keep the filter and the count of proxies true.
  void didEnter(const X& element) noexcept;
  void willLeave(const X& element) noexcept;
  void didReplaceAll() noexcept override;

  std::unique_ptr<SaturatedBloomFilter> m_filter;
  std::size_t m_proxyCount = 0;
  bool m_unique;
};

// One slot, to be read or assigned.
template <class X>
class ElementSequence<X>::ElementRef {
 public:
  ElementRef(ElementSequence& sequence, std::size_t slot) : m_sequence(sequence), m_slot(slot) {}
  ElementRef(const ElementRef&) = default;

  ElementRef& operator=(const X& element) {
    m_sequence.assignAt(*this, element);
    return *this;
  }
  ElementRef& operator=(const ElementRef& other) { return *this = other.get(); }

  std::size_t slot() const noexcept { return m_slot; }
  const X& get() const { return std::as_const(m_sequence)[m_slot]; }
  operator const X&() const { return get(); }
  auto* operator->() const { return get().get(); }

 private:
  ElementSequence& m_sequence;
  std::size_t m_slot;
};

template <class X>
class ElementSequence<X>::GenericSequence final : public GenericSequenceInterface {
 public:
  explicit GenericSequence(ElementSequence& sequence) : m_sequence(sequence) {}

  std::size_t genericSize() const override { return m_sequence.size(); }

  void genericAdd(const ModelElement& element) override { m_sequence.add(admit<X>(element)); }

  // Inserts the element at the index or, if a unique sequence holds it already, exchanges it with
  // the one that is there.
  void genericEnsureAt(const ModelElement& element, std::size_t index) override {
    const X admitted = admit<X>(element);
    const bool held = m_sequence.m_unique && m_sequence.indexOfStored(admitted);
    Base::checkIndex(index, genericSize() + (held ? 0 : 1));
    if (!admitted) return;

    Operation operation(m_sequence);
    const std::size_t slot = m_sequence.insert({m_sequence, index}, admitted).slot();
    m_sequence.modifying();
    if (slot != index) {
      m_sequence.apply(
          [&slots = m_sequence.m_elements, slot, index] { std::swap(slots[slot], slots[index]); });
    }
    operation.commit();
  }

  void genericRemove(const ModelElement& element) override {
    const X admitted = admit<X>(element);
    if (!admitted) return;
    const EditScope edit;
    const Position found = std::find(m_sequence.begin(), m_sequence.end(), admitted);
    if (found != m_sequence.end()) m_sequence.erase(found);
  }

  void genericClear() override { m_sequence.erase(m_sequence.begin(), m_sequence.end()); }
  void genericBasicClear() override { m_sequence.basicClear(); }

  bool genericContains(const ModelElement& element) const override {
    return isLiveInstance(element, X::metaClass()) &&
           m_sequence.contains(uncheckedHandleCast<X>(element));
  }

  ModelElement genericAt(std::size_t index) const override { return m_sequence.getAt(at(index)); }

  void genericInsert(const ModelElement& element, std::size_t index) override {
    const X admitted = admit<X>(element);
    Base::checkIndex(index, genericSize() + 1);
    m_sequence.insert({m_sequence, index}, admitted);
  }

  void genericReplace(const ModelElement& element, std::size_t index) override {
    const X admitted = admit<X>(element);
    Base::checkIndex(index, genericSize());
    if (admitted) m_sequence[index] = admitted;
  }

  void genericRemoveAt(std::size_t index) override { m_sequence.erase(at(index)); }

  int genericIndexOf(const ModelElement& element) const override {
    if (!isLiveInstance(element, X::metaClass())) return -1;
    const auto slot = m_sequence.indexOfStored(element);
    return slot ? static_cast<int>(*slot) : -1;
  }

 private:
  Position at(std::size_t index) const {
    Base::checkIndex(index, genericSize());
    return {m_sequence, index};
  }

  ElementSequence& m_sequence;
};

// Reading -----------------------------------------------------------------------------------------

template <class X>
const X& ElementSequence<X>::derefAt(Position position) const {
  if (m_proxyCount != 0) resolveProxyAt(position.slot());
  return m_elements[position.slot()];
}

template <class X>
bool ElementSequence<X>::contains(const X& element) const {
  if (!element || element->isProxy()) return false;
  if (hasSingleFarEnd()) return farEndNamesOwner(element, Tag::PUBLIC_ACCESS);
  if (m_filter && !m_filter->mayContain(element->getUuid())) return false;
  return indexOfStored(element).has_value();
}

template <class X>
bool ElementSequence<X>::farEndNamesOwner(const ModelElement& element, const Tag& tag) const {
  const Value farEnd = element->getPropertyValue(this->getOpposite(), tag);
  return farEnd.getValue<ModelElement>().get() == this->getOwner();
}

template <class X>
std::optional<std::size_t> ElementSequence<X>::indexOfStored(const ModelElement& element) const {
  const auto found = std::find(m_elements.begin(), m_elements.end(), element);
  if (found == m_elements.end()) return std::nullopt;
  return static_cast<std::size_t>(found - m_elements.begin());
}

template <class X>
std::vector<ModelElement> ElementSequence<X>::getAllValues() const {
  std::vector<ModelElement> values;
  values.reserve(this->size());
  std::remove_copy_if(begin(), end(), std::back_inserter(values), isProxy);
  return values;
}

// Proxies -----------------------------------------------------------------------------------------

template <class X>
void ElementSequence<X>::resolveProxyAt(std::size_t slot) const {
  if (!isProxy(m_elements[slot])) return;
  auto& self = const_cast<ElementSequence&>(*this);
  self.storeOnReading([&] {
    const ModelElement resolved = self.resolveProxy(m_elements[slot]);
    if (resolved && !resolved->isProxy() && farEndAdmits(resolved)) {
      self.storeFinding(slot, m_elements[slot], resolved);
    }
  });
}

template <class X>
bool ElementSequence<X>::farEndAdmits(const ModelElement& element) const {
  if (!this->getOpposite() || this->isComposite()) return true;
  // The far end has one link to give, so a second slot could not be kept in step with it.
  const bool mayBeListed = !hasSingleFarEnd() || farEndNamesOwner(element, Tag::NO_PROXY_RESOLVE);
  if (mayBeListed && indexOfStored(element)) return false;
  const ModelElement::Impl* owner = this->getOwner();
  return owner && owner->_inverseContainsThis(element.get(), this->getOpposite());
}

template <class X>
bool ElementSequence<X>::storeFinding(std::size_t slot, const ModelElement& before,
                                      const ModelElement& after) {
  const bool inPlace = slot < this->size() && m_elements[slot] == before;
  const std::optional<std::size_t> found = inPlace ? slot : indexOfStored(before);
  if (!found) return false;
  this->prepareFinding(*found, before, after);
  replaceSlot(*found, uncheckedHandleCast<X>(after), Write::OnReading);
  return true;
}

template <class X>
void ElementSequence<X>::resolve(bool otherModelsToo) const {
  for (std::size_t slot = 0; m_proxyCount != 0 && slot < this->size(); ++slot) {
    const X& element = m_elements[slot];
    if (isProxy(element) && (otherModelsToo || !element->getProxyId()->model)) resolveProxyAt(slot);
  }
}

template <class X>
void ElementSequence<X>::replaceProxy(const ModelElement& element, std::size_t index) {
  Base::checkIndex(index, this->size());
  const X replacement = uncheckedHandleCast<X>(element);
  Operation operation(*this);
  this->joinModelsOf(replacement);
  replaceSlot(index, replacement);
  this->attach(replacement);
  operation.commit();
}

template <class X>
bool ElementSequence<X>::basicContainsProxyTo(const ModelElement& element) {
  if (m_proxyCount == 0 || this->getOwner() == nullptr) return false;
  if (!isLiveInstance(element, X::metaClass()) || element->isProxy()) return false;
  const auto found = std::ranges::find_if(m_elements, [&](const X& stored) {
    return stored && stored->mayStandFor(*element.get()) &&
           this->peekResolveProxy(stored) == element;
  });
  return found != m_elements.end() &&
         storeFinding(static_cast<std::size_t>(found - m_elements.begin()), *found, element);
}

// Editing -----------------------------------------------------------------------------------------

template <class X>
void ElementSequence<X>::add(X element) {
  if (!element) return;
  this->checkCompatibleModel(element.get());
  if (m_unique) {
    const EditScope edit;
    if (contains(element)) return;
  }
  insertAttached(this->size(), element);
}

template <class X>
auto ElementSequence<X>::insert(Position position, X element) -> Position {
  if (!element) return end();
  this->checkCompatibleModel(element.get());
  if (m_unique) {
    if (const auto slot = indexOfStored(element)) return {*this, *slot};
  }
  insertAttached(position.slot(), element);
  return position;
}

template <class X>
template <class Change>
void ElementSequence<X>::relink(std::size_t first, std::size_t last, const X& entering,
                                Change change) {
  const EditScope edit;
  Operation operation(*this);
  if (this->getOpposite()) {
    this->joinModelsOf(entering);
    for (std::size_t slot = first; slot < last; ++slot) this->joinModelsOf(derefAt({*this, slot}));
  }
  this->modifying();
  change();
  operation.commit();
}

template <class X>
void ElementSequence<X>::insertAttached(std::size_t slot, const X& element) {
  relink(slot, slot, element, [&] {
    insertSlot(slot, element);
    this->attach(element);
  });
}

template <class X>
void ElementSequence<X>::assignAt(ElementRef reference, X element) {
  const EditScope edit;
  if (reference.get() == element) return;
  if (!element) reportException(wz0::messages::CannotAddNonExistentObject());
  if (m_unique && contains(element)) reportException(wz0::messages::CannotAddSecondObject());
  basicReplaceAt(reference.slot(), std::move(element));
}

template <class X>
void ElementSequence<X>::basicReplaceAt(std::size_t slot, X element) {
  this->checkCompatibleModel(element.get());
  relink(slot, slot + 1, element, [&] {
    const X& old = std::as_const(*this)[slot];
    if (old == element) return;
    const bool wasProxy = isProxy(old);
    // A contained proxy goes first: once `element` is attached, the proxy might resolve to it.
    if (wasProxy && !this->getOpposite()) detachRange(slot, slot + 1);
    this->attach(element);
    if (!wasProxy) detachRange(slot, slot + 1);
    replaceSlot(slot, element);
  });
}

template <class X>
auto ElementSequence<X>::erase(Position position) -> Position {
  relink(position.slot(), position.slot() + 1, X(), [&] {
    detachRange(position.slot(), position.slot() + 1);
    eraseSlot(position.slot());
  });
  return position;
}

template <class X>
void ElementSequence<X>::erase(Position first, Position last) {
  relink(first.slot(), last.slot(), X(), [&] {
    if (first == last) return;
    detachRange(first.slot(), last.slot());
    // The inverse keeps only what goes: the other slots may become proxies for good meanwhile.
    const auto from = internal::iteratorAt(m_elements, first.slot());
    const auto to = internal::iteratorAt(m_elements, last.slot());
    this->note([this, slot = first.slot(), gone = std::vector<X>(from, to)] {
      m_elements.insert(internal::iteratorAt(m_elements, slot), gone.begin(), gone.end());
      didReplaceAll();
    });
    m_elements.erase(from, to);
    didReplaceAll();
  });
}

template <class X>
void ElementSequence<X>::detachRange(std::size_t first, std::size_t last) {
  if (!this->getOpposite() && !this->isComposite()) return;
  const auto before = std::span(m_elements).first(first);
  const auto after = std::span(m_elements).subspan(last);
  for (std::size_t slot = first; slot < last; ++slot) {
    const X& element = std::as_const(*this)[slot];
    // An element keeps its container until its last slot goes.
    const bool stays = this->isComposite() && element && element->mayBeListedTwice() &&
                       (std::ranges::find(before, element) != before.end() ||
                        std::ranges::find(after, element) != after.end());
    if (!stays) this->detach(element);
  }
}

template <class X>
void ElementSequence<X>::basicAdd(const ModelElement& element) {
  this->bracketed([&] { insertSlot(this->size(), uncheckedHandleCast<X>(element)); });
}

template <class X>
void ElementSequence<X>::basicRemove(const ModelElement& element) {
  if (const auto slot = indexOfStored(element)) this->bracketed([&] { eraseSlot(*slot); });
}

// Slots -------------------------------------------------------------------------------------------

template <class X>
void ElementSequence<X>::insertSlot(std::size_t slot, X element) {
  internal::reserveOneMore(m_elements);
  this->note([this, slot] { takeOut(slot); });
  putIn(slot, std::move(element));
}

template <class X>
void ElementSequence<X>::eraseSlot(std::size_t slot) {
  this->note(
      [this, slot, element = m_elements[slot]]() mutable { putIn(slot, std::move(element)); });
  takeOut(slot);
}

template <class X>
void ElementSequence<X>::replaceSlot(std::size_t slot, X element, Write write) {
  this->apply(
      [this, slot, other = std::move(element)]() mutable {
        willLeave(m_elements[slot]);
        std::swap(m_elements[slot], other);
        didEnter(m_elements[slot]);
      },
      write);
}

template <class X>
void ElementSequence<X>::putIn(std::size_t slot, X element) noexcept {
  didEnter(element);
  internal::insertHandle(m_elements, slot, std::move(element));
}

template <class X>
void ElementSequence<X>::takeOut(std::size_t slot) noexcept {
  willLeave(m_elements[slot]);
  internal::eraseHandle(m_elements, slot);
}

template <class X>
void ElementSequence<X>::didEnter(const X& element) noexcept {
  if (isProxy(element)) {
    ++m_proxyCount;
  } else if (m_filter && element.get()) {
    m_filter->add(element->getUuid());
  }
}

template <class X>
void ElementSequence<X>::willLeave(const X& element) noexcept {
  if (isProxy(element)) {
    --m_proxyCount;
  } else if (m_filter && element.get()) {
    m_filter->remove(element->getUuid());
  }
}

template <class X>
void ElementSequence<X>::didReplaceAll() noexcept {
  m_proxyCount = 0;
  if (m_filter) m_filter->clear();
  for (const X& element : m_elements) didEnter(element);
}

}  // namespace wz::zero
