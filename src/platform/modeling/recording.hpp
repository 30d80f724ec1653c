// The record that a recorded transaction keeps: the elements that it creates, and for every other
// element a storage with the values that it had when it was first touched. The journal owns a
// recording while its transaction is open, the `ChangeSet` afterwards.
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
    std::uint64_t revisionBefore;
    std::uint64_t revisionAfter = 0;
  };

  struct Resolution {
    ModelElement proxy;
    ModelElement element;
  };

  // One end of a two-way link, and what it holds.
  struct Link {
    ModelElement element;
    meta::Property property;
    ModelElement target;
  };

  const Participant& enlist(Model::Impl& model);
  ElementStorage& storageOf(const ModelElement::Impl& element);
  static ElementStorage* findStorage(const ModelElement::Impl& element, std::uint64_t id) noexcept;
  void restoreRevived() const;
  void retireCreated() const;
  static void restore(ElementStorage& storage);
  // Whether a read may have put an element of the changed models in a proxy's place.
  bool mayHaveBeenResolvedTo() const;
  // To be found while the new elements are alive, and restored once they are gone.
  std::vector<Resolution> findResolutions() const;
  static void restoreProxies(const Model& model, const std::vector<Resolution>& resolutions);
  std::vector<Link> findResolvedLinks() const;
  static void unresolveIfHalfUndone(const Link& link);

  // Steps in the journal can outlast a recording, so they name it by this number.
  std::uint64_t m_id;
  std::vector<Participant> m_participants;
  std::vector<std::unique_ptr<ElementStorage>> m_storages;
  Summary m_summary;
  bool m_complete = true;
};

}  // namespace wz::zero
