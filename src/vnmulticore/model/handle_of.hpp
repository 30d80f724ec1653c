// What the handles of the seven model classes have in common. A handle is one counted pointer: it
// reaches its element with `->`, compares, hashes, is a `wz::zero::ModelElement`, and tests false
// when it is empty or its element has been destroyed.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/modeling/query.hpp"
#include "vnmulticore/model/member.hpp"

namespace vnmulticore {

class Block;
class Constraints;
class CriticalPath;
class CriticalPathNode;
class MulticoreConfig;
class Region;
class Task;

template <class M, class Attachment>
using QueryAttribute = std::conditional_t<
    M::kIsAttribute,
    wz::zero::query::ConstrainableWithAttachment<typename M::Entry, Attachment, false, void>,
    wz::zero::query::ConstrainableRelationWithAttachment<typename M::Entry, Attachment>>;

// Carries the builder of an element that is to be created into a container. It does not own it.
template <class X>
class BuilderWrapperOf {
 public:
  BuilderWrapperOf(typename X::Builder& builder) : m_builder(builder) {}
  BuilderWrapperOf(typename X::Builder&& builder) : m_builder(builder) {}

  wz::zero::ModelElement::Builder& get() const noexcept { return m_builder; }

 private:
  wz::zero::ModelElement::Builder& m_builder;
};

template <class X>
class HandleOf : public wz::zero::Handle<X, wz::zero::ModelElement> {
 public:
  using BuilderWrapper = BuilderWrapperOf<X>;
  using wz::zero::Handle<X, wz::zero::ModelElement>::Handle;

  static const wz::zero::meta::Class& metaClass();

  // A top-level element with initial values. A nil identifier is replaced by a fresh one.
  static X create(const wz::zero::Model& model, const boost::uuids::uuid& uuid);

  // Always zero.
  static const std::uint64_t& Uuid();

 protected:
  // The static query attributes: made on first use, by any thread, and only read from then on.
  using Attachment = wz::zero::query::MetaclassAttachment<X>;
  template <class T>
  using Attribute = wz::zero::query::ConstrainableWithAttachment<T, Attachment, false, void>;
  template <class R>
  using Relation = wz::zero::query::ConstrainableRelationWithAttachment<R, Attachment>;

  template <auto pointer>
  static const auto& queryAttribute() {
    using M = MemberAt<pointer>;
    static const QueryAttribute<M, Attachment> attribute({}, M::property());
    return attribute;
  }
};

// The base of a class's query attributes for one query.
template <class X>
class ConstrainablesOf : public wz::zero::ModelElement::Constrainables {
 public:
  using Query = wz::zero::query::AbstractQuery;
  using Mode = wz::zero::query::SearchClassMatchMode;

  using Constrainables::Constrainables;
  explicit ConstrainablesOf(const std::pair<Query&, const Mode>& search)
      : Constrainables(search.first, X::metaClass(), search.second) {}

 protected:
  using Attachment = wz::zero::query::InstanceAttachment;

  template <auto pointer, class M = MemberAt<pointer>>
  struct Attached : QueryAttribute<M, Attachment> {
    explicit Attached(Constrainables& set)
        : QueryAttribute<M, Attachment>(Attachment(set), M::property()) {}
  };
};

}  // namespace vnmulticore
