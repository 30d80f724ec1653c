// The multicore execution configuration of one diagram: the root, which contains everything else.
// The rules for ownership, threads and every accessor are in handle_of.hpp and element_of.hpp.
#pragma once

#include "vnmulticore/metamodel/enumerations.hpp"
#include "vnmulticore/model/block.hpp"
#include "vnmulticore/model/constraints.hpp"
#include "vnmulticore/model/critical_path.hpp"
#include "vnmulticore/model/element_of.hpp"
#include "vnmulticore/model/region.hpp"
#include "vnmulticore/model/task.hpp"

namespace vnmulticore {

class MulticoreConfig : public HandleOf<MulticoreConfig> {
 public:
  static constexpr std::string_view kName = "MulticoreConfig";
  class Impl;
  class Builder;
  class Constrainables;
  using HandleOf::HandleOf;

  // The last of the model's top-level configurations; empty if it has none.
  static MulticoreConfig getMulticoreConfig(const wz::zero::Model& model);

  static const Attribute<std::u16string>& modelName();
  static const Attribute<CostMethod>& costMethod();
  static const Relation<Constraints>& constraint();
  static const Relation<Task>& tasks();
  static const Relation<Block>& blocks();
  static const Relation<Region>& regions();
  static const Relation<CriticalPath>& criticalPaths();
};

class MulticoreConfig::Impl final : public ElementOf<MulticoreConfig> {
 public:
  class BuilderImpl;

  Impl(const wz::zero::Model& model, const Uuid& uuid);
  Impl(BuilderImpl& builder, const Uuid& uuid);
  ~Impl() override;

  const std::u16string& getModelName() const { return modelName; }
  void setModelName(const std::u16string& value);
  CostMethod getCostMethod() const { return costMethod; }
  void setCostMethod(CostMethod value);

  Constraints getConstraint() const;
  bool hasConstraint() const;
  void setConstraint(const Constraints& value);
  void basicSetConstraint(const Constraints& value);
  Constraints createIntoConstraint(Constraints::BuilderWrapper builder, const Uuid& uuid);

  const ElementSequence<Task>& getTasks() const;
  ElementSequence<Task>& getTasksMutable();
  bool hasTasks() const;
  Task createIntoTasks(Task::BuilderWrapper builder, const Uuid& uuid);

  const ElementSequence<Block>& getBlocks() const;
  ElementSequence<Block>& getBlocksMutable();
  bool hasBlocks() const;
  Block createIntoBlocks(Block::BuilderWrapper builder, const Uuid& uuid);

  const ElementSequence<Region>& getRegions() const;
  ElementSequence<Region>& getRegionsMutable();
  bool hasRegions() const;
  Region createIntoRegions(Region::BuilderWrapper builder, const Uuid& uuid);

  const ElementSequence<CriticalPath>& getCriticalPaths() const;
  ElementSequence<CriticalPath>& getCriticalPathsMutable();
  bool hasCriticalPaths() const;
  CriticalPath createIntoCriticalPaths(CriticalPath::BuilderWrapper builder, const Uuid& uuid);

 private:
  friend class MulticoreConfig;

  std::u16string modelName;
  CostMethod costMethod{};
  Constraints constraint;
  std::unique_ptr<ElementSequence<Task>> tasks;
  std::unique_ptr<ElementSequence<Block>> blocks;
  std::unique_ptr<ElementSequence<Region>> regions;
  std::unique_ptr<ElementSequence<CriticalPath>> criticalPaths;

 public:
  // clang-format off
  using Members = MemberList<
      Member<"modelName", &Impl::modelName>,
      Member<"costMethod", &Impl::costMethod>,
      Member<"constraint", &Impl::constraint>,
      Member<"tasks", &Impl::tasks>,
      Member<"blocks", &Impl::blocks>,
      Member<"regions", &Impl::regions>,
      Member<"criticalPaths", &Impl::criticalPaths>>;
  // clang-format on
};

class MulticoreConfig::Impl::BuilderImpl : public BuilderImplOf<MulticoreConfig> {
 public:
  using BuilderImplOf::BuilderImplOf;

  void doSetModelName(const std::u16string& value) { given<&Impl::modelName>() = value; }
  void doSetCostMethod(CostMethod value) { given<&Impl::costMethod>() = value; }
  void doSetConstraint(ChildBuilder child) { given<&Impl::constraint>() = std::move(child); }
  void doAddTasks(ChildBuilder child) { given<&Impl::tasks>().push_back(std::move(child)); }
  void doClearTasks() { given<&Impl::tasks>().clear(); }
  void doAddBlocks(ChildBuilder child) { given<&Impl::blocks>().push_back(std::move(child)); }
  void doClearBlocks() { given<&Impl::blocks>().clear(); }
  void doAddRegions(ChildBuilder child) { given<&Impl::regions>().push_back(std::move(child)); }
  void doClearRegions() { given<&Impl::regions>().clear(); }
  void doAddCriticalPaths(ChildBuilder child) {
    given<&Impl::criticalPaths>().push_back(std::move(child));
  }
  void doClearCriticalPaths() { given<&Impl::criticalPaths>().clear(); }

  std::u16string getModelName() const { return valueOf<&Impl::modelName>(); }
  CostMethod getCostMethod() const { return valueOf<&Impl::costMethod>(); }
  // Creates the element, so it works only while the owner is being created.
  Constraints getConstraint() const { return createChild<Constraints>(given<&Impl::constraint>()); }
};

class MulticoreConfig::Builder final : public Impl::BuilderBase<Builder> {
 public:
  using BuilderBaseOf::BuilderBaseOf;
};

class MulticoreConfig::Constrainables : public ConstrainablesOf<MulticoreConfig> {
 public:
  using ConstrainablesOf::ConstrainablesOf;

  Attached<&Impl::modelName> modelName{*this};
  Attached<&Impl::costMethod> costMethod{*this};
  Attached<&Impl::constraint> constraint{*this};
  Attached<&Impl::tasks> tasks{*this};
  Attached<&Impl::blocks> blocks{*this};
  Attached<&Impl::regions> regions{*this};
  Attached<&Impl::criticalPaths> criticalPaths{*this};
};

}  // namespace vnmulticore
