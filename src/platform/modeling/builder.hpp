// A builder collects the values of an element that does not exist yet, and creates it in one step
// with all that it contains. It keeps its model alive, and can create any number of elements.
#pragma once

#include <boost/dynamic_bitset.hpp>
#include <boost/intrusive/list.hpp>
#include <memory>

#include "platform/modeling/model_element.hpp"

namespace wz::zero {

class ModelElement::Builder {
 public:
  class Orchestrator;

  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;
  virtual ~Builder();

  virtual const meta::Class& getMetaClass() const = 0;

  // Sets a single-valued property, or appends to a many-valued one. A containment takes a child
  // builder, which stays with the caller if it is refused; every other property takes a value.
  virtual void setOrAdd(const meta::Property& property, const Value& value);
  virtual void setOrAdd(const meta::Property& property, std::unique_ptr<Builder>& child);
  bool isSet(std::size_t index) const { return index < m_set.size() && m_set[index]; }

  const Model& getModel() const noexcept { return m_model; }
  void setModel(const Model& model) { m_model = model; }

  // A nil identifier is replaced by a fresh one. If this throws, nothing has been created.
  ModelElement create(const boost::uuids::uuid& uuid) { return doCreate(false, uuid); }
  // A quiet creation gives no notice and makes no contained elements.
  virtual ModelElement doCreate(bool quiet, const boost::uuids::uuid& uuid) = 0;

  // The cascade that this builder is part of, if any.
  Orchestrator* getOrchestrator() const noexcept { return m_orchestrator; }
  // Creates the element of a child builder as part of that cascade.
  ModelElement createChild(Builder& child) const;

 protected:
  // `flagCount` is one more than the number of properties.
  explicit Builder(std::size_t flagCount, Model model = {});

  void markSet(std::size_t index) { m_set.set(index); }
  // Hands the newly constructed element to the model, and to the cascade.
  void adopt(const ModelElement& element);

 private:
  using Hook = boost::intrusive::list_member_hook<
      boost::intrusive::link_mode<boost::intrusive::auto_unlink>>;

  Model m_model;
  boost::dynamic_bitset<> m_set;
  Orchestrator* m_orchestrator = nullptr;
  ModelElement m_created;
  Hook m_hook;
};

// One cascade of creations: a transaction, and the memory of which builder made which element.
class ModelElement::Builder::Orchestrator {
 public:
  // Refuses a builder without a model.
  explicit Orchestrator(Builder& root);
  Orchestrator(const Orchestrator&) = delete;
  Orchestrator& operator=(const Orchestrator&) = delete;
  ~Orchestrator();

  // The builder gets the model of the cascade.
  void addBuilder(Builder& builder);
  ModelElement getCreatedElement(const Builder& builder) const;
  void commit() { m_transaction.commit(); }

 private:
  Model m_model;
  Transaction m_transaction;
  boost::intrusive::list<Builder, boost::intrusive::member_hook<Builder, Hook, &Builder::m_hook>,
                         boost::intrusive::constant_time_size<false>>
      m_builders;
};

}  // namespace wz::zero
