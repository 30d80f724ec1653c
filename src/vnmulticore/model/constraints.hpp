// The limits within which a diagram is partitioned. A configuration contains at most one set.
// The rules for ownership, threads and every accessor are in handle_of.hpp and element_of.hpp.
#pragma once

#include "vnmulticore/model/element_of.hpp"

namespace vnmulticore {

class Constraints : public HandleOf<Constraints> {
 public:
  static constexpr std::string_view kName = "Constraints";
  class Impl;
  class Builder;
  class Constrainables;
  using HandleOf::HandleOf;

  static const Attribute<std::uint64_t>& threshold();
  static const Attribute<bool>& autoThreshold();
  static const Attribute<std::uint8_t>& numCores();
  static const Attribute<bool>& autoNumCores();
  static const Attribute<bool>& enablePipelining();
  static const Attribute<std::uint64_t>& designLatency();
};

class Constraints::Impl final : public ElementOf<Constraints> {
 public:
  class BuilderImpl;

  Impl(const wz::zero::Model& model, const Uuid& uuid);
  Impl(BuilderImpl& builder, const Uuid& uuid);
  ~Impl() override;

  std::uint64_t getThreshold() const { return threshold; }
  void setThreshold(std::uint64_t value);
  bool getAutoThreshold() const { return autoThreshold; }
  void setAutoThreshold(bool value);
  std::uint8_t getNumCores() const { return numCores; }
  void setNumCores(std::uint8_t value);
  bool getAutoNumCores() const { return autoNumCores; }
  void setAutoNumCores(bool value);
  bool getEnablePipelining() const { return enablePipelining; }
  void setEnablePipelining(bool value);
  std::uint64_t getDesignLatency() const { return designLatency; }
  void setDesignLatency(std::uint64_t value);

 private:
  friend class Constraints;

  std::uint64_t threshold{};
  bool autoThreshold{};
  std::uint8_t numCores{};
  bool autoNumCores{};
  bool enablePipelining{};
  std::uint64_t designLatency{};

 public:
  // clang-format off
  using Members = MemberList<
      Member<"threshold", &Impl::threshold>,
      Member<"autoThreshold", &Impl::autoThreshold>,
      Member<"numCores", &Impl::numCores>,
      Member<"autoNumCores", &Impl::autoNumCores>,
      Member<"enablePipelining", &Impl::enablePipelining>,
      Member<"designLatency", &Impl::designLatency>>;
  // clang-format on
};

class Constraints::Impl::BuilderImpl : public BuilderImplOf<Constraints> {
 public:
  using BuilderImplOf::BuilderImplOf;

  void doSetThreshold(std::uint64_t value) { given<&Impl::threshold>() = value; }
  void doSetAutoThreshold(bool value) { given<&Impl::autoThreshold>() = value; }
  void doSetNumCores(std::uint8_t value) { given<&Impl::numCores>() = value; }
  void doSetAutoNumCores(bool value) { given<&Impl::autoNumCores>() = value; }
  void doSetEnablePipelining(bool value) { given<&Impl::enablePipelining>() = value; }
  void doSetDesignLatency(std::uint64_t value) { given<&Impl::designLatency>() = value; }

  std::uint64_t getThreshold() const { return valueOf<&Impl::threshold>(); }
  bool getAutoThreshold() const { return valueOf<&Impl::autoThreshold>(); }
  std::uint8_t getNumCores() const { return valueOf<&Impl::numCores>(); }
  bool getAutoNumCores() const { return valueOf<&Impl::autoNumCores>(); }
  bool getEnablePipelining() const { return valueOf<&Impl::enablePipelining>(); }
  std::uint64_t getDesignLatency() const { return valueOf<&Impl::designLatency>(); }
};

class Constraints::Builder final : public Impl::BuilderBase<Builder> {
 public:
  using BuilderBaseOf::BuilderBaseOf;
};

class Constraints::Constrainables : public ConstrainablesOf<Constraints> {
 public:
  using ConstrainablesOf::ConstrainablesOf;

  Attached<&Impl::threshold> threshold{*this};
  Attached<&Impl::autoThreshold> autoThreshold{*this};
  Attached<&Impl::numCores> numCores{*this};
  Attached<&Impl::autoNumCores> autoNumCores{*this};
  Attached<&Impl::enablePipelining> enablePipelining{*this};
  Attached<&Impl::designLatency> designLatency{*this};
};

}  // namespace vnmulticore
