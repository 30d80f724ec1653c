// A unit of execution. Each block that it lists names it as its task; its region does not know it.
// The rules for ownership, threads and every accessor are in handle_of.hpp and element_of.hpp.
#pragma once

#include "vnmulticore/metamodel/enumerations.hpp"
#include "vnmulticore/model/element_of.hpp"
#include "vnmulticore/model/region.hpp"

namespace vnmulticore {

// The handle that callers hold. It declares no data of its own: the values live in Impl, and the
// static functions describe the fields to queries.
class Task : public HandleOf<Task> {
 public:
  static constexpr std::string_view kName = "Task";
  class Impl;
  class Builder;
  class Constrainables;
  using HandleOf::HandleOf;

  static const Attribute<std::u16string>& name();
  static const Attribute<std::uint64_t>& taskId();
  static const Attribute<TaskType>& type();
  static const Attribute<std::uint64_t>& cost();
  static const Relation<Region>& region();
  static const Relation<Block>& blocks();
};

// Holds the values of one task. Attributes are read straight from their fields, but region and
// blocks go through read, because a stored reference can be a proxy that the read replaces with
// its element.
class Task::Impl final : public ElementOf<Task> {
 public:
  class BuilderImpl;

  Impl(const wz::zero::Model& model, const Uuid& uuid);
  Impl(BuilderImpl& builder, const Uuid& uuid);
  ~Impl() override;

  // Refers to the field itself, so the result shows later changes and must not outlive this
  // object.
  const std::u16string& getName() const { return name; }
  void setName(const std::u16string& value);
  std::uint64_t getTaskId() const { return taskId; }
  void setTaskId(std::uint64_t value);
  TaskType getType() const { return type; }
  void setType(TaskType value);
  std::uint64_t getCost() const { return cost; }
  void setCost(std::uint64_t value);

  Region getRegion() const;
  bool hasRegion() const;
  void setRegion(const Region& value);
  void basicSetRegion(const Region& value);

  const ElementSequence<Block>& getBlocks() const;
  ElementSequence<Block>& getBlocksMutable();
  bool hasBlocks() const;

 private:
  // Lets the static functions of Task form pointers to the private fields below.
  friend class Task;

  std::u16string name;
  // The braces give the numbers and the type a zero value before initialize runs; without them
  // they would be indeterminate.
  std::uint64_t taskId{};
  TaskType type{};
  std::uint64_t cost{};
  Region region;
  // Null when first constructed, so go through getBlocks or hasBlocks and do not dereference the
  // pointer directly.
  std::unique_ptr<ElementSequence<Block>> blocks;

 public:
  // clang-format off
  using Members = MemberList<
      Member<"name", &Impl::name>,
      Member<"taskId", &Impl::taskId>,
      Member<"type", &Impl::type>,
      Member<"cost", &Impl::cost>,
      Member<"region", &Impl::region>,
      Member<"blocks", &Impl::blocks>>;
  // clang-format on
};

// Collects values for a task by field: the doSet functions write to what given returns, and the
// getters below read through valueOf.
class Task::Impl::BuilderImpl : public BuilderImplOf<Task> {
 public:
  using BuilderImplOf::BuilderImplOf;

  void doSetName(const std::u16string& value) { given<&Impl::name>() = value; }
  void doSetTaskId(std::uint64_t value) { given<&Impl::taskId>() = value; }
  void doSetType(TaskType value) { given<&Impl::type>() = value; }
  void doSetCost(std::uint64_t value) { given<&Impl::cost>() = value; }
  void doSetRegion(const Region& value) { given<&Impl::region>() = value; }
  void doAddBlocks(const Block& value);
  void doClearBlocks();

  // Returns a copy, unlike Impl::getName, which returns a reference.
  std::u16string getName() const { return valueOf<&Impl::name>(); }
  std::uint64_t getTaskId() const { return valueOf<&Impl::taskId>(); }
  TaskType getType() const { return valueOf<&Impl::type>(); }
  std::uint64_t getCost() const { return valueOf<&Impl::cost>(); }
};

// Passes itself to its base as a template argument, so the base can know the final builder type.
class Task::Builder final : public Impl::BuilderBase<Builder> {
 public:
  using BuilderBaseOf::BuilderBaseOf;
};

// Offers the fields of a task as terms of one particular query, in contrast to the static
// functions of Task, which belong to no query.
class Task::Constrainables : public ConstrainablesOf<Task> {
 public:
  using ConstrainablesOf::ConstrainablesOf;

  // Each field receives the enclosing object while that is still being built: the base is complete
  // by then, but the fields declared further down are not.
  Attached<&Impl::name> name{*this};
  Attached<&Impl::taskId> taskId{*this};
  Attached<&Impl::type> type{*this};
  Attached<&Impl::cost> cost{*this};
  Attached<&Impl::region> region{*this};
  Attached<&Impl::blocks> blocks{*this};
};

}  // namespace vnmulticore
