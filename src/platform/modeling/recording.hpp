// The record that a recorded transaction keeps: the elements that it creates, and for every other
// element a storage with the values that it had when it was first touched. The journal owns a
// recording while its transaction is open, the `ChangeSet` afterwards.
//
// An undo makes every model that the transaction changed exactly as it was, or is refused. That
// rests on four invariants:
//
// 1. A revision names one state of one model, down to which proxies are resolved.
// 2. Every write is an edit, which ends the model's revision, or a reader's finding, which extends
//    it. So the way back to the commit is a list of findings, or else a later change stands.
// 3. While the transaction is open, every write of either kind is saved first. So from the state at
//    the commit, the storages lead to the state before. For an element that the transaction
//    destroys they hold everything: nothing counts on the values of a dead element.
// 4. Both ends of a link change together. An edit of a link is an edit of both models, and a
//    finding at either end extends the revisions of both.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/modeling/model_element.hpp"

namespace wz::zero {

class Recording {
 public:
  struct Summary {
    std::vector<ModelElement> created;
    std::vector<ModelElement> destroyed;
    std::vector<const ElementStorage*> changed;
  };

  Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  ~Recording();

  // While the transaction is open; each is called before the change.
  void save(const ModelElement::Impl& element, std::size_t index);
  void saveCreation(const ModelElement::Impl& element);
  void markIncomplete() noexcept { m_complete = false; }

  // When it ends: `summarize` for a commit, then `stop` in any case.
  void summarize();
  void stop() noexcept;

  // Afterwards.
  const Summary& getSummary() const noexcept { return m_summary; }
  void undo();

 private:
  // A model that the transaction has changed.
  struct Participant {
    Model model;
    std::uint64_t clock;  // elements with a later serial number are new
    std::uint64_t changesForGood;
    std::shared_ptr<Revision> before;
    std::shared_ptr<Revision> after;
  };

  const Participant* findParticipant(const Model::Impl& model) const noexcept;
  const Participant& enlist(Model::Impl& model);
  ElementStorage& storageOf(const ModelElement::Impl& element);
  static ElementStorage* findStorage(const ModelElement::Impl& element, std::uint64_t id) noexcept;
  static void saveTheRest(ElementStorage& storage);

  // Newest first. Raises `LaterChangeStands` if more than findings lie in between.
  std::vector<Finding> findingsSinceCommit() const;
  static void takeBack(const std::vector<Finding>& findings);
  void retireCreated() const;
  static void restore(ElementStorage& storage);

  // Steps in the journal can outlast a recording, so they name it by this number.
  std::uint64_t m_id;
  std::vector<Participant> m_participants;
  std::vector<std::unique_ptr<ElementStorage>> m_storages;
  Summary m_summary;
  bool m_complete = true;
};

}  // namespace wz::zero
