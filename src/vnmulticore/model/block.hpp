// A block of the diagram: what it costs, and the task and the region that it belongs to. Both of
// these list their blocks, and the two ends always agree.
// The rules for ownership, threads and every accessor are in handle_of.hpp and element_of.hpp.
#pragma once

#include "vnmulticore/model/element_of.hpp"
#include "vnmulticore/model/region.hpp"
#include "vnmulticore/model/task.hpp"

namespace vnmulticore {

class Block : public HandleOf<Block> {
 public:
  static constexpr std::string_view kName = "Block";
  class Impl;
  class Builder;
  class Constrainables;
  using HandleOf::HandleOf;

  static const Attribute<std::u16string>& path();
  static const Attribute<std::u16string>& compPath();
  static const Attribute<std::uint64_t>& cost();
  static const Attribute<std::uint64_t>& userCost();
  static const Attribute<bool>& allowUserCost();
  static const Attribute<std::uint64_t>& pipelineStage();
  static const Attribute<bool>& isHidden();
  static const Relation<Task>& task();
  static const Relation<Region>& region();
};

class Block::Impl final : public ElementOf<Block> {
 public:
  class BuilderImpl;

  Impl(const wz::zero::Model& model, const Uuid& uuid);
  Impl(BuilderImpl& builder, const Uuid& uuid);
  ~Impl() override;

  const std::u16string& getPath() const { return path; }
  void setPath(const std::u16string& value);
  const std::u16string& getCompPath() const { return compPath; }
  void setCompPath(const std::u16string& value);
  std::uint64_t getCost() const { return cost; }
  void setCost(std::uint64_t value);
  std::uint64_t getUserCost() const { return userCost; }
  void setUserCost(std::uint64_t value);
  bool getAllowUserCost() const { return allowUserCost; }
  void setAllowUserCost(bool value);
  std::uint64_t getPipelineStage() const { return pipelineStage; }
  void setPipelineStage(std::uint64_t value);
  bool getIsHidden() const { return isHidden; }
  void setIsHidden(bool value);

  Task getTask() const;
  bool hasTask() const;
  void setTask(const Task& value);
  void basicSetTask(const Task& value);

  Region getRegion() const;
  bool hasRegion() const;
  void setRegion(const Region& value);
  void basicSetRegion(const Region& value);

 private:
  friend class Block;

  std::u16string path;
  std::u16string compPath;
  std::uint64_t cost{};
  std::uint64_t userCost{};
  bool allowUserCost{};
  std::uint64_t pipelineStage{};
  bool isHidden{};
  Task task;
  Region region;

 public:
  // clang-format off
  using Members = MemberList<
      Member<"path", &Impl::path>,
      Member<"compPath", &Impl::compPath>,
      Member<"cost", &Impl::cost>,
      Member<"userCost", &Impl::userCost>,
      Member<"allowUserCost", &Impl::allowUserCost>,
      Member<"pipelineStage", &Impl::pipelineStage>,
      Member<"isHidden", &Impl::isHidden>,
      Member<"task", &Impl::task>,
      Member<"region", &Impl::region>>;
  // clang-format on
};

class Block::Impl::BuilderImpl : public BuilderImplOf<Block> {
 public:
  using BuilderImplOf::BuilderImplOf;

  void doSetPath(const std::u16string& value) { given<&Impl::path>() = value; }
  void doSetCompPath(const std::u16string& value) { given<&Impl::compPath>() = value; }
  void doSetCost(std::uint64_t value) { given<&Impl::cost>() = value; }
  void doSetUserCost(std::uint64_t value) { given<&Impl::userCost>() = value; }
  void doSetAllowUserCost(bool value) { given<&Impl::allowUserCost>() = value; }
  void doSetPipelineStage(std::uint64_t value) { given<&Impl::pipelineStage>() = value; }
  void doSetIsHidden(bool value) { given<&Impl::isHidden>() = value; }
  void doSetTask(const Task& value) { given<&Impl::task>() = value; }
  void doSetRegion(const Region& value) { given<&Impl::region>() = value; }

  std::u16string getPath() const { return valueOf<&Impl::path>(); }
  std::u16string getCompPath() const { return valueOf<&Impl::compPath>(); }
  std::uint64_t getCost() const { return valueOf<&Impl::cost>(); }
  std::uint64_t getUserCost() const { return valueOf<&Impl::userCost>(); }
  bool getAllowUserCost() const { return valueOf<&Impl::allowUserCost>(); }
  std::uint64_t getPipelineStage() const { return valueOf<&Impl::pipelineStage>(); }
  bool getIsHidden() const { return valueOf<&Impl::isHidden>(); }
};

class Block::Builder final : public Impl::BuilderBase<Builder> {
 public:
  using BuilderBaseOf::BuilderBaseOf;
};

class Block::Constrainables : public ConstrainablesOf<Block> {
 public:
  using ConstrainablesOf::ConstrainablesOf;

  Attached<&Impl::path> path{*this};
  Attached<&Impl::compPath> compPath{*this};
  Attached<&Impl::cost> cost{*this};
  Attached<&Impl::userCost> userCost{*this};
  Attached<&Impl::allowUserCost> allowUserCost{*this};
  Attached<&Impl::pipelineStage> pipelineStage{*this};
  Attached<&Impl::isHidden> isHidden{*this};
  Attached<&Impl::task> task{*this};
  Attached<&Impl::region> region{*this};
};

}  // namespace vnmulticore
