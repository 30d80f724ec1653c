// Transactions, and the changes that a recorded one gives. Both keep their model alive, and belong
// to the thread that is using it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/modeling/handles.hpp"

namespace wz::zero {

class ElementStorage;
class Recording;

// The net effect of a recorded transaction. That of any other lists nothing and cannot be undone.
class ChangeSet {
 public:
  ChangeSet() = default;

  const std::vector<ModelElement>& getCreated() const;
  const std::vector<ModelElement>& getDestroyed() const;
  // The elements that were alive before and after and differ, with their old values.
  const std::vector<const ElementStorage*>& getChanged() const;

  // Restores the state before the transaction, as one change: all of it, or on failure none.
  // Refused while a later edit stands. What readers have resolved since is taken back with it.
  void undo() const;

 private:
  friend class Transaction;
  explicit ChangeSet(std::shared_ptr<Recording> recording) : m_recording(std::move(recording)) {}

  std::shared_ptr<Recording> m_recording;
};

// Transactions nest. One that ends without `commit` takes back exactly what was changed since it
// began, and the one around it goes on.
class [[nodiscard]] Transaction {
 public:
  // One that has already ended.
  Transaction() = default;
  Transaction(Model::Impl& model, bool recorded);
  Transaction(Transaction&& other) noexcept
      : m_model(std::exchange(other.m_model, nullptr)), m_ticket(other.m_ticket) {}
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction() {
    if (isOpen()) abandon();
  }

  bool isOpen() const noexcept { return m_model != nullptr; }

  // Keeps the changes, unless a transaction around this one is abandoned later. If this throws,
  // the transaction is still open.
  ChangeSet commit();

 private:
  void abandon() noexcept;

  Model::Impl* m_model = nullptr;  // kept alive by its journal
  std::uint64_t m_ticket = 0;
};

}  // namespace wz::zero
