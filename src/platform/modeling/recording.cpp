#include "platform/modeling/recording.hpp"

#include <algorithm>
#include <atomic>

#include "platform/modeling/directory.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta.hpp"
#include "platform/modeling/storage.hpp"

namespace wz::zero {
namespace {

using Impl = ModelElement::Impl;

std::atomic<std::uint64_t> lastRecording = 0;

}  // namespace

Recording::Recording() : m_id(++lastRecording) {}

Recording::~Recording() = default;

// Whatever is saved here is also noted in the journal, so that a nested transaction which is
// abandoned leaves no trace in the record.
void Recording::save(const Impl& element, std::size_t index) {
  if (element.m_serial > enlist(element.m_model).clock) return;
  // No storage has a place for such a change, so an undo would leave it standing.
  if (index == Impl::NO_INDEX) return markIncomplete();
  ElementStorage& storage = storageOf(element);
  Journal& journal = element.m_model.getJournal();
  if (index == Impl::kExistence) {
    if (storage.hasOldContainer()) return;
    // The element may be dead, and about to come back.
    journal.note([kept = ModelElement(&element), id = m_id] {
      if (ElementStorage* saved = findStorage(*kept.get(), id)) saved->m_hasOldContainer = false;
    });
    storage.setOldContainer(element.getContainer(), element.getContainingProperty());
    storage.m_wasAlive = element.isAlive();
  } else if (!storage.isChanged(index)) {
    element.copyValue(&storage, index);
    journal.note([&element, index, id = m_id] {
      if (ElementStorage* saved = findStorage(element, id)) saved->setChanged(index, false);
    });
    storage.setChanged(index, true);
  }
}

void Recording::saveCreation(const Impl& element) {
  enlist(element.m_model);
  m_summary.created.emplace_back(&element);
}

const Recording::Participant* Recording::findParticipant(const Model::Impl& model) const noexcept {
  for (const Participant& participant : m_participants) {
    if (participant.model.get() == &model) return &participant;
  }
  return nullptr;
}

const Recording::Participant& Recording::enlist(Model::Impl& model) {
  if (const Participant* participant = findParticipant(model)) return *participant;
  model.getJournal().note([&model, id = m_id] {
    model.getJournal().forEachRecording([&](Recording& recording) {
      if (recording.m_id != id) return;
      std::erase_if(recording.m_participants, [&](const Participant& participant) {
        return participant.model.get() == &model;
      });
    });
  });
  m_participants.push_back(
      {Model(&model), model.m_clock, model.m_changesForGood, model.takeRevision(), nullptr});
  return m_participants.back();
}

ElementStorage* Recording::findStorage(const Impl& element, std::uint64_t id) noexcept {
  ElementStorage* storage = element.m_storages;
  while (storage != nullptr && storage->m_recording != id) storage = storage->m_next;
  return storage;
}

ElementStorage& Recording::storageOf(const Impl& element) {
  if (ElementStorage* storage = findStorage(element, m_id)) return *storage;
  ElementStorage& storage = *m_storages.emplace_back(element.createStorage());
  storage.m_element = ModelElement(&element);
  storage.m_recording = m_id;
  storage.m_next = std::exchange(element.m_storages, &storage);
  return storage;
}

void Recording::summarize() {
  Summary summary;
  std::ranges::copy_if(m_summary.created, std::back_inserter(summary.created),
                       [](const ModelElement& element) { return static_cast<bool>(element); });
  for (const auto& storage : m_storages) {
    const ModelElement& element = storage->getElement();
    if (storage->hasOldContainer() && storage->m_wasAlive != element->isAlive()) {
      (element ? summary.created : summary.destroyed).push_back(element);
      if (!element) saveTheRest(*storage);
    } else if (element) {
      storage->revertUnchanged(element.get());
      if (storage->hasOldContainer() || storage->getChangedFlags().any()) {
        summary.changed.push_back(storage.get());
      }
    }
  }
  for (Participant& participant : m_participants) {
    participant.after = participant.model->takeRevision();
  }
  m_summary = std::move(summary);
}

// Other undos may bring a dead element back for a while, and leave other values in it.
void Recording::saveTheRest(ElementStorage& storage) {
  const std::size_t count = storage.getChangedFlags().size();
  storage.m_dropped.reserve(count);
  for (std::size_t index = 1; index < count; ++index) {
    if (storage.isChanged(index)) continue;
    storage.getElement()->copyValue(&storage, index);
    storage.dropChange(index);
  }
}

void Recording::stop() noexcept {
  for (const auto& storage : m_storages) {
    ElementStorage** link = &storage->getElement()->m_storages;
    while (*link != storage.get()) link = &(*link)->m_next;
    *link = storage->m_next;
  }
}

void Recording::undo() {
  if (!m_complete) errors::raise(errors::kNotRecorded);
  if (m_participants.empty()) return;
  const std::vector<Finding> findings = findingsSinceCommit();

  Model::Impl& first = *m_participants.front().model.get();
  Transaction transaction = first.beginTransaction(false);
  for (const Participant& participant : m_participants) {
    participant.model->checkWritable();
    Journal::join(first, *participant.model.get());
  }
  Journal& journal = first.getJournal();
  // A revision goes back even where no element does, and a redo has to bring it forward again.
  journal.forEachRecording([&](Recording& around) {
    for (const Participant& participant : m_participants) around.enlist(*participant.model.get());
  });

  takeBack(findings);
  // The new elements go first, because one of them may have taken a destroyed one's identifier.
  retireCreated();
  for (const ModelElement& element : m_summary.destroyed) element->toggleLife();
  for (const auto& storage : m_storages) {
    if (storage->getElement()) restore(*storage);
  }
  for (const ModelElement& element : m_summary.destroyed) element->notifyCreated();
  for (const Participant& participant : m_participants) {
    journal.exchange(participant.model->m_revision, participant.before);
  }
  transaction.commit();
}

std::vector<Finding> Recording::findingsSinceCommit() const {
  std::vector<Finding> findings;
  for (const Participant& participant : m_participants) {
    const Model::Impl& model = *participant.model.get();
    const Revision* revision = model.m_revision.get();
    for (; revision && revision->getPrevious(); revision = revision->getPrevious()) {
      if (revision == participant.after.get()) break;
      // A finding that two participants have heard of counts once.
      const Model::Impl& home = revision->getFinding().holder->m_model;
      if (&home == &model || !findParticipant(home)) findings.push_back(revision->getFinding());
    }
    if (revision != participant.after.get() ||
        model.m_changesForGood != participant.changesForGood) {
      errors::raise(errors::kLaterChangeStands);
    }
  }
  return findings;
}

// The far end of a link may lie in a model that the transaction did not change, and that has been
// edited since. That stands in the way only if the end can no longer follow.
void Recording::takeBack(const std::vector<Finding>& findings) {
  std::vector<Finding> missed;
  for (const Finding& finding : findings) {
    if (!finding.holder->storeFinding(finding.reversed())) missed.push_back(finding);
  }
  for (const Finding& finding : missed) {
    const ModelElement& target = finding.getTarget();
    if (finding.holder->holds(finding.property, target) !=
        target->holds(finding.property->getOpposite(), finding.holder)) {
      errors::raise(errors::kLaterChangeStands);
    }
  }
}

void Recording::retireCreated() const {
  constexpr std::size_t kLookAhead = 8;
  const std::vector<ModelElement>& created = m_summary.created;
  for (std::size_t i = created.size(); i-- > 0;) {
    if (i >= kLookAhead) {
      const Impl& coming = *created[i - kLookAhead].get();
      coming.m_model.m_directory->prefetch(coming);
    }
    created[i]->notifyDestroying();
    created[i]->retire();
  }
}

void Recording::restore(ElementStorage& storage) {
  Impl& element = *storage.getElement().get();
  for (const meta::Property& property : element.getMetaClass()->getProperties()) {
    // Collections announce their changes themselves.
    if (storage.isChanged(property->getIndex()) && !property->isMany()) {
      element.notifyModifying(property->getIndex());
    }
  }
  const auto flagDropped = [&](bool changed) {
    for (const std::size_t index : storage.m_dropped) storage.setChanged(index, changed);
  };
  flagDropped(true);
  try {
    element.copyStateFromStorage(&storage);
  } catch (...) {
    flagDropped(false);
    throw;
  }
  flagDropped(false);
}

}  // namespace wz::zero
