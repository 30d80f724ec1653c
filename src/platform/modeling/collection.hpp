// The bases of the collections behind many-valued properties, and the interfaces through which
// code that does not know their types reaches them. A collection does not count its owner, which
// must outlive it. One without an owner is a snapshot: it gives no notices and knows no
// transactions. Used by the thread that is using the owner's model, even for reading.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/modeling/model_element.hpp"

namespace wz::zero {

class AbstractOwnedCollection {
 public:
  // The bracket around a change: a transaction on the owner's model.
  class [[nodiscard]] Operation {
   public:
    explicit Operation(const AbstractOwnedCollection& collection)
        : m_transaction(collection.m_owner ? collection.m_owner->beginTransaction()
                                           : Transaction()) {}
    void commit() {
      if (m_transaction.isOpen()) m_transaction.commit();
    }

   private:
    Transaction m_transaction;
  };

  AbstractOwnedCollection(const AbstractOwnedCollection&) = delete;
  AbstractOwnedCollection& operator=(const AbstractOwnedCollection&) = delete;
  virtual ~AbstractOwnedCollection();

  virtual meta::Type getCollectionType() const = 0;
  virtual bool empty() const = 0;
  // `source` is of the same class, and may be this collection.
  virtual void copyContents(const AbstractOwnedCollection& source) = 0;

  ModelElement::Impl* getOwner() const noexcept { return m_owner; }
  const meta::Property& getCollectionProperty() const noexcept { return m_property; }

  // Announces a change.
  void modifying();

 protected:
  // Whether a write is an edit, or only what a reader has found out by resolving a proxy.
  enum class Write { Edit, OnReading };

  AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property property);

  // Every write goes through one of these three; see `Journal` for their contracts.
  template <class Inverse>
  void note(Inverse inverse, Write write = Write::Edit) {
    if (Journal* journal = prepare(write)) journal->note(std::move(inverse), this);
  }
  template <class Toggle>
  void apply(Toggle toggle, Write write = Write::Edit) {
    if (Journal* journal = prepare(write)) {
      journal->apply(std::move(toggle), this);
    } else {
      toggle();
    }
  }
  template <class T>
  void exchange(T& member, std::type_identity_t<T> value) {
    apply([&member, other = std::move(value)]() mutable { std::swap(member, other); });
  }

  // Runs `change` announced, in a bracket.
  template <class Change>
  void bracketed(Change change) {
    Operation operation(*this);
    modifying();
    change();
    operation.commit();
  }

  // Runs the part of a read that stores: all of it or none, and not at all for an observer.
  template <class Store>
  void storeOnReading(Store storeFindings) {
    if (m_owner != nullptr) {
      m_owner->storeOnReading(storeFindings);
    } else {
      storeFindings();
    }
  }

  // False for a snapshot, and for a collection from a factory.
  bool isMember();

  // Throws std::out_of_range unless `index` is below `limit`.
  static void checkIndex(std::size_t index, std::size_t limit);

  Journal* prepare(Write write);

 private:
  ModelElement::Impl* m_owner;
  meta::Property m_property;
  // From the first write on: the property's index, or `NO_INDEX` if this is no member of its owner.
  std::optional<std::size_t> m_index;
};

// Collections of elements -------------------------------------------------------------------------

// Empty handles and destroyed elements are ignored. An element of the wrong class is refused by the
// operations that change something, and not found by the others.
class GenericCollectionInterface {
 public:
  virtual ~GenericCollectionInterface();

  virtual std::size_t genericSize() const = 0;
  virtual void genericAdd(const ModelElement& element) = 0;
  virtual void genericEnsureAt(const ModelElement& element, std::size_t) { genericAdd(element); }
  virtual void genericRemove(const ModelElement& element) = 0;
  virtual void genericClear() = 0;
  virtual void genericBasicClear() = 0;
  virtual bool genericContains(const ModelElement& element) const = 0;
  virtual bool isSequenceInterface() const { return false; }
  virtual bool isMapInterface() const { return false; }
  virtual bool isMultimapInterface() const { return false; }
};

// Indexes count from 0. One that is out of range throws std::out_of_range before any change.
class GenericSequenceInterface : public GenericCollectionInterface {
 public:
  bool isSequenceInterface() const override { return true; }

  virtual ModelElement genericAt(std::size_t index) const = 0;
  virtual void genericInsert(const ModelElement& element, std::size_t index) = 0;
  virtual void genericReplace(const ModelElement& element, std::size_t index) = 0;
  virtual void genericRemoveAt(std::size_t index) = 0;
  // -1 if no slot holds the element. No proxy is resolved.
  virtual int genericIndexOf(const ModelElement& element) const = 0;
};

class ReferenceCollection : public AbstractOwnedCollection {
 public:
  ~ReferenceCollection() override;

  void copyContents(const AbstractOwnedCollection& source) override;
  virtual void genericAdd(const ModelElement& element) { m_interface->genericAdd(element); }
  virtual void genericRemove(const ModelElement& element) { m_interface->genericRemove(element); }
  // Without the proxies that remain unresolved.
  virtual std::vector<ModelElement> getAllValues() const = 0;
  virtual std::vector<ModelElement> getAllValuesAndProxies() const { return getAllValues(); }
  virtual GenericCollectionInterface* getGenericInterface() const { return m_interface.get(); }

  virtual void replaceProxy(const ModelElement& element, std::size_t index) = 0;
  virtual void resolveAll() = 0;
  // Leaves the proxies that name another model.
  virtual void resolveLocal() = 0;

  // The basic operations check nothing, and change neither the far end nor the container.
  virtual void basicAdd(const ModelElement& element) = 0;
  virtual void basicAddWithProxy(const ModelElement& element) { basicAdd(element); }
  virtual void basicRemove(const ModelElement& element) = 0;
  virtual void basicClear() = 0;
  virtual void basicCopyValues(const ReferenceCollection& source) = 0;
  // Whether a proxy stands for `element`, which then takes its place.
  virtual bool basicContainsProxyTo(const ModelElement& element) = 0;

  // The first place that holds `element` itself, alive or not.
  virtual std::optional<std::size_t> indexOfStored(const ModelElement& element) const = 0;

  const meta::Property& getOpposite() const noexcept { return m_opposite; }
  bool isComposite() const;

 protected:
  ReferenceCollection(ModelElement::Impl* owner, meta::Property property, meta::Property opposite,
                      std::unique_ptr<GenericCollectionInterface> interface);

  void checkCompatibleModel(const ModelElement::Impl* element) const;
  // Joins the models that linking or unlinking `element` changes. Comes before the first notice,
  // so that their recordings see all of the change, and no observer edits them.
  void joinModelsOf(const ModelElement& element) const;
  // For a step that will put `element` back though its model has not joined: that must not go.
  void keepModelOf(const ModelElement& element) const;
  // Comes before a reader's write to a slot.
  void prepareFinding(std::size_t slot, const ModelElement& before, const ModelElement& after);

  // Makes the far end or the container of `element` agree that it is in this collection, or out.
  void attach(const ModelElement& element);
  void detach(const ModelElement& element);

  // What `proxy` stands for, or else `proxy`.
  ModelElement peekResolveProxy(const ModelElement& proxy) const;
  // The same for a caller that will keep the answer: a containment becomes its container.
  ModelElement resolveProxy(const ModelElement& proxy);

 private:
  meta::Property m_opposite;
  std::unique_ptr<GenericCollectionInterface> m_interface;
};

// Collections of values ---------------------------------------------------------------------------

class GenericPrimitiveInterface {
 public:
  virtual ~GenericPrimitiveInterface();
};

// Indexes count from 0. One that is out of range throws std::out_of_range before any change.
class GenericPrimitiveSequenceInterface : public GenericPrimitiveInterface {
 public:
  virtual Value genericAt(std::size_t index) const = 0;
  virtual void genericInsert(const Value& value, std::size_t index) = 0;
  virtual void genericReplace(const Value& value, std::size_t index) = 0;
  virtual void genericRemoveAt(std::size_t index) = 0;
  // -1 if the value is not there.
  virtual int genericIndexOf(const Value& value) const = 0;
};

class AbstractPrimitiveCollection : public AbstractOwnedCollection {
 public:
  enum Kind { kSet = 0, kSequence = 1, kAssociative = 2 };

  virtual void clear() = 0;
  virtual std::size_t size() const = 0;
  virtual std::vector<Value> getAllValues() const = 0;
  virtual void genericAdd(const Value& value) = 0;
  virtual void genericRemove(const Value& value) = 0;
  virtual GenericPrimitiveInterface* getGenericInterface() const { return nullptr; }
  virtual Kind getKind() const = 0;

 protected:
  using AbstractOwnedCollection::AbstractOwnedCollection;
};

}  // namespace wz::zero
