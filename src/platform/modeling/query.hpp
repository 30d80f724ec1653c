// Selecting the elements of a class by their attributes and references:
//
//   query::Query<Wheel>(model).where(Wheel::size() > 16).where(Wheel::car().refersTo(car)).select()
//
// A query keeps its model alive, and runs on the thread that is using it. Query attributes are
// constant, and any thread may use them.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/modeling/value.hpp"

namespace wz::zero {
namespace query {

class AbstractQuery;

enum class SearchClassMatchMode { ExactClass, IncludeSubclasses };

struct Condition {
  meta::Property property;
  std::function<bool(const Value&)> holds;
  const AbstractQuery* query;  // the only one that may use it; null for any
};

class AbstractQuery {
 public:
  AbstractQuery(const AbstractQuery&) = delete;
  AbstractQuery& operator=(const AbstractQuery&) = delete;

  // Only elements that also match this class are selected.
  void restrictTo(const meta::Class& metaClass, SearchClassMatchMode mode);

 protected:
  AbstractQuery(const Model& model, const meta::Class& metaClass);
  ~AbstractQuery();

  void add(Condition condition);
  std::vector<ModelElement> run() const;

 private:
  Model m_model;
  std::vector<std::pair<meta::Class, SearchClassMatchMode>> m_classes;
  std::vector<Condition> m_conditions;
};

template <class X>
class Query : public AbstractQuery {
 public:
  explicit Query(const Model& model) : AbstractQuery(model, X::metaClass()) {}

  // All conditions must hold. One on a property of another class is refused.
  Query& where(Condition condition) {
    add(std::move(condition));
    return *this;
  }

  // In order of creation, without proxies.
  std::vector<X> select() const {
    std::vector<X> selected;
    for (const ModelElement& element : run()) selected.push_back(uncheckedHandleCast<X>(element));
    return selected;
  }
};

}  // namespace query

// The base of a class's set of query attributes for one query, which must outlive their use.
class ModelElement::Constrainables {
 public:
  Constrainables(query::AbstractQuery& query, const meta::Class& metaClass,
                 query::SearchClassMatchMode mode)
      : m_query(&query) {
    query.restrictTo(metaClass, mode);
  }

  const query::AbstractQuery* getQuery() const noexcept { return m_query; }

 private:
  const query::AbstractQuery* m_query;
};

namespace query {

// Ties an attribute to a class: any query for that class can use it.
template <class X>
struct MetaclassAttachment {
  const AbstractQuery* getQuery() const noexcept { return nullptr; }
};

// Ties an attribute to one query.
class InstanceAttachment {
 public:
  explicit InstanceAttachment(ModelElement::Constrainables& set) : m_query(set.getQuery()) {}
  const AbstractQuery* getQuery() const noexcept { return m_query; }

 private:
  const AbstractQuery* m_query;
};

template <class T, class Attachment, bool = false>
class AbstractConstrainable {
 public:
  AbstractConstrainable(Attachment attachment, meta::Property property)
      : m_attachment(attachment), m_property(std::move(property)) {}
  virtual ~AbstractConstrainable() = default;

  const meta::Property& getProperty() const noexcept { return m_property; }

 protected:
  Condition condition(std::function<bool(const Value&)> holds) const {
    return {m_property, std::move(holds), m_attachment.getQuery()};
  }

 private:
  Attachment m_attachment;
  meta::Property m_property;
};

template <class T, class Attachment, bool = false, class = void>
class ConstrainableWithAttachment : public AbstractConstrainable<T, Attachment, false> {
 public:
  using AbstractConstrainable<T, Attachment, false>::AbstractConstrainable;

  Condition operator==(const T& operand) const { return compare(std::equal_to<>(), operand); }
  Condition operator!=(const T& operand) const { return compare(std::not_equal_to<>(), operand); }
  Condition operator<(const T& operand) const { return compare(std::less<>(), operand); }
  Condition operator<=(const T& operand) const { return compare(std::less_equal<>(), operand); }
  Condition operator>(const T& operand) const { return compare(std::greater<>(), operand); }
  Condition operator>=(const T& operand) const { return compare(std::greater_equal<>(), operand); }

 private:
  template <class Comparison>
  Condition compare(Comparison holds, const T& operand) const {
    return this->condition([=](const Value& value) { return holds(value.getValue<T>(), operand); });
  }
};

// Whether a single reference is `target`, or a collection holds it.
bool valueRefersTo(const Value& value, const ModelElement& target);

template <class R, class Attachment>
class ConstrainableRelationWithAttachment : public AbstractConstrainable<R, Attachment, false> {
 public:
  using AbstractConstrainable<R, Attachment, false>::AbstractConstrainable;

  // An empty handle selects the single references that are empty.
  Condition refersTo(const R& target) const {
    return this->condition([=](const Value& value) { return valueRefersTo(value, target); });
  }
};

}  // namespace query
}  // namespace wz::zero
