#include "platform/modeling/recording.hpp"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "platform/modeling/collection.hpp"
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
    journal.note([&element, id = m_id] {
      if (ElementStorage* saved = findStorage(element, id)) saved->m_hasOldContainer = false;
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

const Recording::Participant& Recording::enlist(Model::Impl& model) {
  for (const Participant& participant : m_participants) {
    if (participant.model.get() == &model) return participant;
  }
  model.getJournal().note([&model, id = m_id] {
    model.getJournal().forEachRecording([&](Recording& recording) {
      if (recording.m_id != id) return;
      std::erase_if(recording.m_participants, [&](const Participant& participant) {
        return participant.model.get() == &model;
      });
    });
  });
  m_participants.push_back(
      {Model(&model), model.m_clock, model.m_changesForGood, model.m_revision.number});
  model.m_revision.taken = true;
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
    } else if (element) {
      storage->revertUnchanged(element.get());
      if (storage->hasOldContainer() || storage->getChangedFlags().any()) {
        summary.changed.push_back(storage.get());
      }
    }
  }
  m_summary = std::move(summary);
  for (Participant& participant : m_participants) {
    participant.revisionAfter = participant.model->m_revision.number;
    participant.model->m_revision.taken = true;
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
  for (const Participant& participant : m_participants) {
    if (participant.model->m_revision.number != participant.revisionAfter ||
        participant.model->m_changesForGood != participant.changesForGood) {
      errors::raise(errors::kLaterChangeStands);
    }
  }
  if (m_participants.empty()) return;

  Model::Impl& first = *m_participants.front().model.get();
  Transaction transaction = first.beginTransaction(false);
  for (const Participant& participant : m_participants)
    Journal::join(first, *participant.model.get());

  const std::vector<Resolution> resolutions = findResolutions();
  const std::vector<Link> resolvedLinks = findResolvedLinks();
  restoreRevived();
  // The new elements go first, because one of them may have taken a destroyed one's identifier.
  retireCreated();
  for (const ModelElement& element : m_summary.destroyed) element->toggleLife();
  for (const auto& storage : m_storages) {
    if (storage->getElement()) restore(*storage);
  }
  for (const ModelElement& element : m_summary.destroyed) element->notifyCreated();
  for (const Participant& participant : m_participants)
    restoreProxies(participant.model, resolutions);
  for (const Link& link : resolvedLinks) unresolveIfHalfUndone(link);
  for (const Participant& participant : m_participants) {
    first.getJournal().exchange(participant.model->m_revision, {participant.revisionBefore, true});
  }
  transaction.commit();
}

// An element that an undo inside the transaction brought back ends up destroyed again. That undo
// can then be repeated, and counts on the values that the element was destroyed with.
void Recording::restoreRevived() const {
  for (const auto& storage : m_storages) {
    if (storage->m_wasAlive) continue;
    Impl& element = *storage->getElement().get();
    const bool alive = element.isAlive();
    // Only a live element can be written. It stays out of the model, which may use its identifier.
    Journal& journal = element.m_model.getJournal();
    journal.exchange(element.m_alive, true);
    element.copyStateFromStorage(storage.get());
    journal.exchange(element.m_alive, alive);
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

bool Recording::mayHaveBeenResolvedTo() const {
  return std::ranges::any_of(m_participants, [](const Participant& participant) {
    return participant.model->m_resolvedInto;
  });
}

// A read after the commit may have put one of the new elements in a proxy's place. That is the
// only way in which an element that outlasts the undo can refer to one of them.
std::vector<Recording::Resolution> Recording::findResolutions() const {
  std::vector<Resolution> resolutions;
  const auto wasResolvedTo = [](const ModelElement& element) { return element->m_resolvedTo; };
  if (!mayHaveBeenResolvedTo() || std::ranges::none_of(m_summary.created, wasResolvedTo)) return {};
  for (const Participant& participant : m_participants) {
    const Model& model = participant.model;
    for (const ModelElement& proxy : model->m_directory->list({Directory::kProxies})) {
      resolutions.push_back({proxy, model->peekResolveProxy(nullptr, proxy)});
    }
  }
  return resolutions;
}

void Recording::restoreProxies(const Model& model, const std::vector<Resolution>& resolutions) {
  std::unordered_map<ModelElement, ModelElement> proxyOf;
  for (const auto& [proxy, element] : resolutions) {
    if (proxy && !element && proxy->getModel() == model) proxyOf.emplace(element, proxy);
  }
  if (proxyOf.empty()) return;
  const auto proxyFor = [&](const ModelElement& element) {
    const auto found = proxyOf.find(element);
    return found == proxyOf.end() ? ModelElement() : found->second;
  };
  for (const ModelElement& holder : model->getElements()) {
    for (const meta::Property& property : holder->getMetaClass()->getProperties()) {
      if (handleCast<meta::Class>(property->getType()))
        holder->replaceByProxies(property, proxyFor);
    }
  }
}

// A read after the commit may also have resolved both ends of a link, of which the record knows
// only one.
std::vector<Recording::Link> Recording::findResolvedLinks() const {
  if (!mayHaveBeenResolvedTo()) return {};
  std::vector<Link> links;
  const auto collect = [&](const ModelElement& element) {
    if (!element || !element->m_resolvedTo) return;
    for (const meta::Property& property : element->getMetaClass()->getProperties()) {
      if (!property->getOpposite()) continue;
      for (const ModelElement& target : element->getStoredReferences(property)) {
        if (target && !target->isProxy()) links.push_back({element, property, target});
      }
    }
  };
  std::ranges::for_each(m_summary.created, collect);
  for (const auto& storage : m_storages) collect(storage->getElement());
  return links;
}

void Recording::unresolveIfHalfUndone(const Link& link) {
  const auto holds = [](const ModelElement& holder, const meta::Property& end,
                        const ModelElement& element) {
    return end->isMany() ? holder->getStoredCollection(end).indexOfStored(element).has_value()
                         : holder->getStoredReferences(end).front() == element;
  };
  const auto& [element, property, target] = link;
  const meta::Property& opposite = property->getOpposite();
  if (holds(element, property, target) || !holds(target, opposite, element)) return;
  element->_convertToProxy(target.get(), opposite,
                           element->getPersistentProxyId(!element->sharesModelWith(*target.get())));
}

}  // namespace wz::zero
