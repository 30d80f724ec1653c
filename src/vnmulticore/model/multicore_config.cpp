#include "vnmulticore/model/multicore_config.hpp"

#include "vnmulticore/model/definitions.hpp"

namespace vnmulticore {

template class HandleOf<MulticoreConfig>;
template class ElementOf<MulticoreConfig>;
template class StorageOf<MulticoreConfig>;
template class BuilderImplOf<MulticoreConfig>;
template class BuilderBaseOf<MulticoreConfig, MulticoreConfig::Builder>;

MulticoreConfig MulticoreConfig::getMulticoreConfig(const wz::zero::Model& model) {
  MulticoreConfig found;
  for (const auto& element : wz::zero::requireModel(model).getTopLevelElements()) {
    if (element->getMetaClass()->conformsTo(metaClass())) {
      found = wz::zero::uncheckedHandleCast<MulticoreConfig>(element);
    }
  }
  return found;
}

MulticoreConfig::Impl::Impl(const wz::zero::Model& model, const Uuid& uuid)
    : ElementOf(model, uuid) {
  initialize();
}
MulticoreConfig::Impl::Impl(BuilderImpl& builder, const Uuid& uuid) : ElementOf(builder, uuid) {
  initialize(&builder);
}
MulticoreConfig::Impl::~Impl() = default;

void MulticoreConfig::Impl::setModelName(const std::u16string& value) {
  assign<&Impl::modelName>(value);
}
void MulticoreConfig::Impl::setCostMethod(CostMethod value) { assign<&Impl::costMethod>(value); }

Constraints MulticoreConfig::Impl::getConstraint() const { return read<&Impl::constraint>(); }
bool MulticoreConfig::Impl::hasConstraint() const { return has<&Impl::constraint>(); }
void MulticoreConfig::Impl::setConstraint(const Constraints& value) {
  assign<&Impl::constraint>(value);
}
void MulticoreConfig::Impl::basicSetConstraint(const Constraints& value) {
  basicAssign<&Impl::constraint>(value);
}
Constraints MulticoreConfig::Impl::createIntoConstraint(Constraints::BuilderWrapper builder,
                                                        const Uuid& uuid) {
  return createInto<&Impl::constraint>(builder, uuid);
}

const ElementSequence<Task>& MulticoreConfig::Impl::getTasks() const {
  return read<&Impl::tasks>();
}
ElementSequence<Task>& MulticoreConfig::Impl::getTasksMutable() { return read<&Impl::tasks>(); }
bool MulticoreConfig::Impl::hasTasks() const { return has<&Impl::tasks>(); }
Task MulticoreConfig::Impl::createIntoTasks(Task::BuilderWrapper builder, const Uuid& uuid) {
  return createInto<&Impl::tasks>(builder, uuid);
}

const ElementSequence<Block>& MulticoreConfig::Impl::getBlocks() const {
  return read<&Impl::blocks>();
}
ElementSequence<Block>& MulticoreConfig::Impl::getBlocksMutable() { return read<&Impl::blocks>(); }
bool MulticoreConfig::Impl::hasBlocks() const { return has<&Impl::blocks>(); }
Block MulticoreConfig::Impl::createIntoBlocks(Block::BuilderWrapper builder, const Uuid& uuid) {
  return createInto<&Impl::blocks>(builder, uuid);
}

const ElementSequence<Region>& MulticoreConfig::Impl::getRegions() const {
  return read<&Impl::regions>();
}
ElementSequence<Region>& MulticoreConfig::Impl::getRegionsMutable() {
  return read<&Impl::regions>();
}
bool MulticoreConfig::Impl::hasRegions() const { return has<&Impl::regions>(); }
Region MulticoreConfig::Impl::createIntoRegions(Region::BuilderWrapper builder, const Uuid& uuid) {
  return createInto<&Impl::regions>(builder, uuid);
}

const ElementSequence<CriticalPath>& MulticoreConfig::Impl::getCriticalPaths() const {
  return read<&Impl::criticalPaths>();
}
ElementSequence<CriticalPath>& MulticoreConfig::Impl::getCriticalPathsMutable() {
  return read<&Impl::criticalPaths>();
}
bool MulticoreConfig::Impl::hasCriticalPaths() const { return has<&Impl::criticalPaths>(); }
CriticalPath MulticoreConfig::Impl::createIntoCriticalPaths(CriticalPath::BuilderWrapper builder,
                                                            const Uuid& uuid) {
  return createInto<&Impl::criticalPaths>(builder, uuid);
}

auto MulticoreConfig::modelName() -> const Attribute<std::u16string>& {
  return queryAttribute<&Impl::modelName>();
}
auto MulticoreConfig::costMethod() -> const Attribute<CostMethod>& {
  return queryAttribute<&Impl::costMethod>();
}
auto MulticoreConfig::constraint() -> const Relation<Constraints>& {
  return queryAttribute<&Impl::constraint>();
}
auto MulticoreConfig::tasks() -> const Relation<Task>& { return queryAttribute<&Impl::tasks>(); }
auto MulticoreConfig::blocks() -> const Relation<Block>& { return queryAttribute<&Impl::blocks>(); }
auto MulticoreConfig::regions() -> const Relation<Region>& {
  return queryAttribute<&Impl::regions>();
}
auto MulticoreConfig::criticalPaths() -> const Relation<CriticalPath>& {
  return queryAttribute<&Impl::criticalPaths>();
}

}  // namespace vnmulticore
