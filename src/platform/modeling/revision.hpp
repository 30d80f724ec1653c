// Names for the states of a model, by which an undo finds out what has happened since its commit.
// A model has a revision from the moment that a recording asks for one until its next edit. In
// between, each write of a reader gives it a new revision, which says how it differs from the one
// before. Revisions never change, and are compared by their addresses.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/modeling/handles.hpp"

namespace wz::zero {

// One write of a reader: in `property` of `holder`, `after` has taken the place of `before`.
struct Finding {
  // In place of a slot: `before` has lost the holder as its container, and `after` has got it.
  static constexpr std::size_t kContainer = static_cast<std::size_t>(-1);

  ModelElement holder;
  meta::Property property;
  std::size_t slot = 0;  // 0 for a single reference
  ModelElement before;
  ModelElement after;

  // Of the two, the one that is no proxy.
  const ModelElement& getTarget() const noexcept;
  Finding reversed() const { return {holder, property, slot, after, before}; }
};

class Revision {
 public:
  Revision() = default;
  Revision(std::shared_ptr<Revision> previous, Finding finding)
      : m_previous(std::move(previous)), m_finding(std::move(finding)) {}
  Revision(const Revision&) = delete;
  Revision& operator=(const Revision&) = delete;
  // A loop, because a chain can be too long for recursion.
  ~Revision() {
    while (m_previous.use_count() == 1) m_previous = std::move(m_previous->m_previous);
  }

  // Null for the first after an edit, which has no finding.
  const Revision* getPrevious() const noexcept { return m_previous.get(); }
  const Finding& getFinding() const noexcept { return m_finding; }

 private:
  std::shared_ptr<Revision> m_previous;
  Finding m_finding;
};

}  // namespace wz::zero
