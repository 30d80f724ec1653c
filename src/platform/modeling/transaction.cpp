/*
 * Ties a transaction in the journal to the life of a C++ object. The constructor begins it and
 * gets a ticket, which goes back to the journal either with `commit` or, from the destructor, with
 * `abandon`. A commit hands the recording to a `ChangeSet`, which reads its lists from there.
 */
#include "platform/modeling/transaction.hpp"

#include "platform/modeling/errors.hpp"
#include "platform/modeling/model.hpp"
#include "platform/modeling/recording.hpp"

namespace wz::zero {
namespace {

const Recording::Summary& summaryOf(const std::shared_ptr<Recording>& recording) {
  // Shared by all change sets without a recording, because the getters return references.
  static const Recording::Summary kNothing;
  return recording ? recording->getSummary() : kNothing;
}

}  // namespace

const std::vector<ModelElement>& ChangeSet::getCreated() const {
  return summaryOf(m_recording).created;
}

const std::vector<ModelElement>& ChangeSet::getDestroyed() const {
  return summaryOf(m_recording).destroyed;
}

const std::vector<const ElementStorage*>& ChangeSet::getChanged() const {
  return summaryOf(m_recording).changed;
}

void ChangeSet::undo() const {
  if (!m_recording) errors::raise(errors::kNotRecorded);
  // An observer may drop this change set meanwhile.
  std::shared_ptr(m_recording)->undo();
}

Transaction::Transaction(Model::Impl& model, bool recorded)
    : m_model(&model), m_ticket(model.getJournal().begin(model, recorded)) {}

ChangeSet Transaction::commit() {
  if (!isOpen()) errors::raise(errors::kTransactionEnded);
  ChangeSet changes(m_model->getJournal().commit(*m_model, m_ticket));
  // Cleared last: if the journal throws, the destructor still finds the transaction open and
  // abandons it.
  m_model = nullptr;
  return changes;
}

// Needs an open transaction, since `m_model` is null after a commit or a move.
void Transaction::abandon() noexcept { m_model->getJournal().abandon(*m_model, m_ticket); }

}  // namespace wz::zero
