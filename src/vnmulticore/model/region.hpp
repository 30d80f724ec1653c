// A group of blocks that is partitioned as a whole. Each block that it lists names it as its
// region. The rules for ownership, threads and every accessor are in handle_of.hpp and
// element_of.hpp.
#pragma once

#include "vnmulticore/model/element_of.hpp"

namespace vnmulticore {

class Region : public HandleOf<Region> {
 public:
  static constexpr std::string_view kName = "Region";
  class Impl;
  class Builder;
  class Constrainables;
  using HandleOf::HandleOf;

  static const Attribute<std::u16string>& displayName();
  static const Attribute<std::u16string>& parentSystem();
  static const Attribute<std::uint64_t>& cost();
  static const Attribute<double>& share();
  static const Attribute<std::uint64_t>& numTasks();
  static const Attribute<std::uint32_t>& designLatency();
  static const Attribute<std::uint32_t>& optimalLatency();
  static const Attribute<bool>& compiled();
  static const Relation<Block>& blocks();
};

class Region::Impl final : public ElementOf<Region> {
 public:
  class BuilderImpl;

  Impl(const wz::zero::Model& model, const Uuid& uuid);
  Impl(BuilderImpl& builder, const Uuid& uuid);
  ~Impl() override;

  const std::u16string& getDisplayName() const { return displayName; }
  void setDisplayName(const std::u16string& value);
  const std::u16string& getParentSystem() const { return parentSystem; }
  void setParentSystem(const std::u16string& value);
  std::uint64_t getCost() const { return cost; }
  void setCost(std::uint64_t value);
  double getShare() const { return share; }
  void setShare(double value);
  std::uint64_t getNumTasks() const { return numTasks; }
  void setNumTasks(std::uint64_t value);
  std::uint32_t getDesignLatency() const { return designLatency; }
  void setDesignLatency(std::uint32_t value);
  std::uint32_t getOptimalLatency() const { return optimalLatency; }
  void setOptimalLatency(std::uint32_t value);
  bool getCompiled() const { return compiled; }
  void setCompiled(bool value);

  const ElementSequence<Block>& getBlocks() const;
  ElementSequence<Block>& getBlocksMutable();
  bool hasBlocks() const;

 private:
  friend class Region;

  std::u16string displayName;
  std::u16string parentSystem;
  std::uint64_t cost{};
  double share{};
  std::uint64_t numTasks{};
  std::uint32_t designLatency{};
  std::uint32_t optimalLatency{};
  bool compiled{};
  std::unique_ptr<ElementSequence<Block>> blocks;

 public:
  // clang-format off
  using Members = MemberList<
      Member<"displayName", &Impl::displayName>,
      Member<"parentSystem", &Impl::parentSystem>,
      Member<"cost", &Impl::cost>,
      Member<"share", &Impl::share>,
      Member<"numTasks", &Impl::numTasks>,
      Member<"designLatency", &Impl::designLatency>,
      Member<"optimalLatency", &Impl::optimalLatency>,
      Member<"compiled", &Impl::compiled>,
      Member<"blocks", &Impl::blocks>>;
  // clang-format on
};

class Region::Impl::BuilderImpl : public BuilderImplOf<Region> {
 public:
  using BuilderImplOf::BuilderImplOf;

  void doSetDisplayName(const std::u16string& value) { given<&Impl::displayName>() = value; }
  void doSetParentSystem(const std::u16string& value) { given<&Impl::parentSystem>() = value; }
  void doSetCost(std::uint64_t value) { given<&Impl::cost>() = value; }
  void doSetShare(double value) { given<&Impl::share>() = value; }
  void doSetNumTasks(std::uint64_t value) { given<&Impl::numTasks>() = value; }
  void doSetDesignLatency(std::uint32_t value) { given<&Impl::designLatency>() = value; }
  void doSetOptimalLatency(std::uint32_t value) { given<&Impl::optimalLatency>() = value; }
  void doSetCompiled(bool value) { given<&Impl::compiled>() = value; }
  void doAddBlocks(const Block& value);
  void doClearBlocks();

  std::u16string getDisplayName() const { return valueOf<&Impl::displayName>(); }
  std::u16string getParentSystem() const { return valueOf<&Impl::parentSystem>(); }
  std::uint64_t getCost() const { return valueOf<&Impl::cost>(); }
  double getShare() const { return valueOf<&Impl::share>(); }
  std::uint64_t getNumTasks() const { return valueOf<&Impl::numTasks>(); }
  std::uint32_t getDesignLatency() const { return valueOf<&Impl::designLatency>(); }
  std::uint32_t getOptimalLatency() const { return valueOf<&Impl::optimalLatency>(); }
  bool getCompiled() const { return valueOf<&Impl::compiled>(); }
};

class Region::Builder final : public Impl::BuilderBase<Builder> {
 public:
  using BuilderBaseOf::BuilderBaseOf;
};

class Region::Constrainables : public ConstrainablesOf<Region> {
 public:
  using ConstrainablesOf::ConstrainablesOf;

  Attached<&Impl::displayName> displayName{*this};
  Attached<&Impl::parentSystem> parentSystem{*this};
  Attached<&Impl::cost> cost{*this};
  Attached<&Impl::share> share{*this};
  Attached<&Impl::numTasks> numTasks{*this};
  Attached<&Impl::designLatency> designLatency{*this};
  Attached<&Impl::optimalLatency> optimalLatency{*this};
  Attached<&Impl::compiled> compiled{*this};
  Attached<&Impl::blocks> blocks{*this};
};

}  // namespace vnmulticore
