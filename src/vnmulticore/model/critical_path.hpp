// The costliest way through a region, as the ordered nodes that it contains. The region does not
// know its paths.
// The rules for ownership, threads and every accessor are in handle_of.hpp and element_of.hpp.
#pragma once

#include "vnmulticore/model/critical_path_node.hpp"
#include "vnmulticore/model/element_of.hpp"
#include "vnmulticore/model/region.hpp"

namespace vnmulticore {

class CriticalPath : public HandleOf<CriticalPath> {
 public:
  static constexpr std::string_view kName = "CriticalPath";
  class Impl;
  class Builder;
  class Constrainables;
  using HandleOf::HandleOf;

  static const Attribute<std::uint64_t>& cost();
  static const Relation<Region>& region();
  static const Relation<CriticalPathNode>& nodes();
};

class CriticalPath::Impl final : public ElementOf<CriticalPath> {
 public:
  class BuilderImpl;

  Impl(const wz::zero::Model& model, const Uuid& uuid);
  Impl(BuilderImpl& builder, const Uuid& uuid);
  ~Impl() override;

  std::uint64_t getCost() const { return cost; }
  void setCost(std::uint64_t value);

  Region getRegion() const;
  bool hasRegion() const;
  void setRegion(const Region& value);
  void basicSetRegion(const Region& value);

  const ElementSequence<CriticalPathNode>& getNodes() const;
  ElementSequence<CriticalPathNode>& getNodesMutable();
  bool hasNodes() const;
  CriticalPathNode createIntoNodes(CriticalPathNode::BuilderWrapper builder, const Uuid& uuid);

 private:
  friend class CriticalPath;

  std::uint64_t cost{};
  Region region;
  std::unique_ptr<ElementSequence<CriticalPathNode>> nodes;

 public:
  // clang-format off
  using Members = MemberList<
      Member<"cost", &Impl::cost>,
      Member<"region", &Impl::region>,
      Member<"nodes", &Impl::nodes>>;
  // clang-format on
};

class CriticalPath::Impl::BuilderImpl : public BuilderImplOf<CriticalPath> {
 public:
  using BuilderImplOf::BuilderImplOf;

  void doSetCost(std::uint64_t value) { given<&Impl::cost>() = value; }
  void doSetRegion(const Region& value) { given<&Impl::region>() = value; }
  void doAddNodes(ChildBuilder child) { given<&Impl::nodes>().push_back(std::move(child)); }
  void doClearNodes() { given<&Impl::nodes>().clear(); }

  std::uint64_t getCost() const { return valueOf<&Impl::cost>(); }
};

class CriticalPath::Builder final : public Impl::BuilderBase<Builder> {
 public:
  using BuilderBaseOf::BuilderBaseOf;
};

class CriticalPath::Constrainables : public ConstrainablesOf<CriticalPath> {
 public:
  using ConstrainablesOf::ConstrainablesOf;

  Attached<&Impl::cost> cost{*this};
  Attached<&Impl::region> region{*this};
  Attached<&Impl::nodes> nodes{*this};
};

}  // namespace vnmulticore
