/*
 * Selects elements by filtering the model's whole element list, so a run costs a pass over every
 * element however few match. Classes and conditions pile up beforehand and are joined by "and";
 * each run evaluates them afresh against current values.
 */
#include "platform/modeling/query.hpp"

#include <algorithm>

#include "platform/modeling/errors.hpp"

namespace wz::zero::query {

// The class given here stays first in the list, since restrictTo() only appends; add() relies on
// that when it calls front().
AbstractQuery::AbstractQuery(const Model& model, const meta::Class& metaClass)
    : m_model(&requireModel(model)),
      m_classes{{metaClass, SearchClassMatchMode::IncludeSubclasses}} {}

AbstractQuery::~AbstractQuery() = default;

void AbstractQuery::restrictTo(const meta::Class& metaClass, SearchClassMatchMode mode) {
  m_classes.emplace_back(metaClass, mode);
}

void AbstractQuery::add(Condition condition) {
  // One class with the property is enough, even a later restriction, because run() reads it only
  // from elements that match all the classes.
  const auto hasProperty = [&](const auto& match) { return match.first->has(condition.property); };
  if (std::ranges::none_of(m_classes, hasProperty)) {
    m_classes.front().first->refuse(condition.property, errors::kUnknownProperty);
  }
  if (condition.query != nullptr && condition.query != this) {
    errors::raise(errors::kForeignCondition, condition.property->getName());
  }
  m_conditions.push_back(std::move(condition));
}

std::vector<ModelElement> AbstractQuery::run() const {
  std::vector<ModelElement> elements = m_model->getElements();
  std::erase_if(elements, [this](const ModelElement& element) {
    const auto isOfClass = [&](const auto& match) {
      const auto& [metaClass, mode] = match;
      return mode == SearchClassMatchMode::ExactClass
                 ? element->getMetaClass() == metaClass
                 : element->getMetaClass()->conformsTo(metaClass);
    };
    const auto meets = [&](const Condition& condition) {
      return condition.holds(element->getPropertyValue(
          condition.property, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS));
    };
    // Classes are tested first: the short circuit keeps conditions from reading a property that an
    // element of another class may lack.
    return !std::ranges::all_of(m_classes, isOfClass) || !std::ranges::all_of(m_conditions, meets);
  });
  return elements;
}

bool valueRefersTo(const Value& value, const ModelElement& target) {
  if (const auto* collection = dynamic_cast<ReferenceCollection*>(value.getCollection())) {
    // A find at index 0 counts, hence has_value().
    return collection->indexOfStored(target).has_value();
  }
  return value.getValue<ModelElement>() == target;
}

}  // namespace wz::zero::query
