// One stop on a critical path: a block, and the numbers of the ports that the path passes. The
// block does not know its nodes. The rules for ownership, threads and every accessor are in
// handle_of.hpp and element_of.hpp.
#pragma once

#include "vnmulticore/model/block.hpp"
#include "vnmulticore/model/element_of.hpp"

namespace vnmulticore {

class CriticalPathNode : public HandleOf<CriticalPathNode> {
 public:
  static constexpr std::string_view kName = "CriticalPathNode";
  class Impl;
  class Builder;
  class Constrainables;
  using HandleOf::HandleOf;

  static const Relation<Block>& block();
};

class CriticalPathNode::Impl final : public ElementOf<CriticalPathNode> {
 public:
  class BuilderImpl;

  Impl(const wz::zero::Model& model, const Uuid& uuid);
  Impl(BuilderImpl& builder, const Uuid& uuid);
  ~Impl() override;

  const PrimitiveSequence<std::uint32_t>& getPorts() const;
  PrimitiveSequence<std::uint32_t>& getPortsMutable();
  bool hasPorts() const;

  Block getBlock() const;
  bool hasBlock() const;
  void setBlock(const Block& value);
  void basicSetBlock(const Block& value);

 private:
  friend class CriticalPathNode;

  std::unique_ptr<PrimitiveSequence<std::uint32_t>> ports;
  Block block;

 public:
  // clang-format off
  using Members = MemberList<
      Member<"ports", &Impl::ports>,
      Member<"block", &Impl::block>>;
  // clang-format on
};

class CriticalPathNode::Impl::BuilderImpl : public BuilderImplOf<CriticalPathNode> {
 public:
  using BuilderImplOf::BuilderImplOf;

  void doAddPorts(std::uint32_t value) { given<&Impl::ports>().push_back(value); }
  void doAddPorts(std::initializer_list<std::uint32_t> values);
  void doClearPorts() { given<&Impl::ports>().clear(); }
  void doSetBlock(const Block& value) { given<&Impl::block>() = value; }
};

class CriticalPathNode::Builder final : public Impl::BuilderBase<Builder> {
 public:
  using BuilderBaseOf::BuilderBaseOf;
};

class CriticalPathNode::Constrainables : public ConstrainablesOf<CriticalPathNode> {
 public:
  using ConstrainablesOf::ConstrainablesOf;

  Attached<&Impl::block> block{*this};
};

}  // namespace vnmulticore
