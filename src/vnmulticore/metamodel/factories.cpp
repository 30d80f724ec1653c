/*
 * Supplies, for each class and enumeration of the data model, the functions that make its
 * collections and, for a class, its builder. The templates elements, literals and builder hold the
 * logic, and the small named functions fix their type so that plain function addresses can stand
 * in kFactories. factoriesOf then finds the row by type name.
 */
#include "vnmulticore/metamodel/factories.hpp"

#include "vnmulticore/collections/primitive_set.hpp"
#include "vnmulticore/collections/unordered_element_set.hpp"
#include "vnmulticore/model/multicore_config.hpp"

namespace vnmulticore::metamodel {
namespace {

using namespace wz::zero;
using Owner = const ModelElement&;
using Property = const meta::Property&;
using Collection = AbstractOwnedCollection*;
using Builder = std::unique_ptr<ModelElement::Builder>;

// The property alone decides the form of the collection. The result is a raw pointer that nothing
// here keeps, so it is the caller's from then on.
template <class X>
Collection elements(Owner owner, Property property) {
  if (!property->isOrdered()) return new UnorderedElementSet<X>(owner.get(), property);
  // Uniqueness is handed on from the property: true for Region.blocks, false for
  // MulticoreConfig.tasks.
  return new ElementSequence<X>(owner.get(), property, {}, property->isUnique());
}

template <class E>
Collection literals(Owner owner, Property property) {
  if (!property->isOrdered()) return new PrimitiveSet<E>(owner.get(), property);
  return new PrimitiveSequence<E>({}, owner.get(), property.get());
}

template <class X>
Builder builder(const Model& model) {
  // The pointer to X's own builder converts to one to the common base, so the caller needs no
  // knowledge of X.
  return std::make_unique<typename X::Builder>(model);
}

Collection createBlockCollection(Owner o, Property p) { return elements<Block>(o, p); }
Collection createConstraintsCollection(Owner o, Property p) { return elements<Constraints>(o, p); }
Collection createCriticalPathCollection(Owner o, Property p) {
  return elements<CriticalPath>(o, p);
}
Collection createCriticalPathNodeCollection(Owner o, Property p) {
  return elements<CriticalPathNode>(o, p);
}
Collection createMulticoreConfigCollection(Owner o, Property p) {
  return elements<MulticoreConfig>(o, p);
}
Collection createRegionCollection(Owner o, Property p) { return elements<Region>(o, p); }
Collection createTaskCollection(Owner o, Property p) { return elements<Task>(o, p); }
Collection createCostMethodCollection(Owner o, Property p) { return literals<CostMethod>(o, p); }
Collection createTaskTypeCollection(Owner o, Property p) { return literals<TaskType>(o, p); }

Builder createBlockBuilder(const Model& m) { return builder<Block>(m); }
Builder createConstraintsBuilder(const Model& m) { return builder<Constraints>(m); }
Builder createCriticalPathBuilder(const Model& m) { return builder<CriticalPath>(m); }
Builder createCriticalPathNodeBuilder(const Model& m) { return builder<CriticalPathNode>(m); }
Builder createMulticoreConfigBuilder(const Model& m) { return builder<MulticoreConfig>(m); }
Builder createRegionBuilder(const Model& m) { return builder<Region>(m); }
Builder createTaskBuilder(const Model& m) { return builder<Task>(m); }

struct Row {
  std::string_view name;
  Factories factories;
};

// Names are unqualified and spelled as in kClasses and kEnums.
constexpr auto kFactories = std::to_array<Row>({
    {"Block", {createBlockCollection, createBlockBuilder}},
    {"Constraints", {createConstraintsCollection, createConstraintsBuilder}},
    {"CriticalPath", {createCriticalPathCollection, createCriticalPathBuilder}},
    {"CriticalPathNode", {createCriticalPathNodeCollection, createCriticalPathNodeBuilder}},
    {"MulticoreConfig", {createMulticoreConfigCollection, createMulticoreConfigBuilder}},
    {"Region", {createRegionCollection, createRegionBuilder}},
    {"Task", {createTaskCollection, createTaskBuilder}},
    {"CostMethod", {createCostMethodCollection, nullptr}},
    {"TaskType", {createTaskTypeCollection, nullptr}},
});
// Only the counts are compared, 9 rows against 7 classes and 2 enumerations: a type added to the
// tables without a row here stops the build, but a misspelled name does not.
static_assert(kFactories.size() == kClasses.size() + kEnums.size());

}  // namespace

Factories factoriesOf(std::string_view typeName) {
  const auto isWanted = [&](const Row& row) { return row.name == typeName; };
  // At run time a name without a row ends in std::out_of_range, thrown by the at() in positionIf.
  return kFactories[positionIf(kFactories, isWanted)].factories;
}

}  // namespace vnmulticore::metamodel
