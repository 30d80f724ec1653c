// What takes changes back. Every change to a model notes its own inverse in the model's journal,
// and a transaction is only a mark in it, so opening and committing one costs the same whatever
// the model's size. Abandoning one runs the inverses newest first; that allocates nothing and
// cannot fail. The journal is emptied when its last transaction ends.
//
// A two-way link between models makes one change span both. The two then share one journal until
// no transaction is open on either: see `join`.
//
// A step may point into an element that is alive when the step is noted: if the element dies later,
// the step that ends its life holds it. A step for any other element must hold a handle itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/modeling/handles.hpp"

namespace wz::zero {

class Recording;

class Journal {
 public:
  // Names a transaction among those of its model.
  using Ticket = std::uint64_t;

  Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  ~Journal();

  bool isOpen() const noexcept { return !m_levels.empty(); }
  bool isRecording() const noexcept { return m_recordings != 0; }
  // Whether an observer is being told of a change. No model that shares this journal may move.
  bool isNotifying() const noexcept { return m_notifying; }

  // Notes how to take back a change that the caller makes next, and that can no longer fail.
  // `inverse` must neither throw nor allocate. `subject` is for `forget`.
  template <class Inverse>
  void note(Inverse inverse, const void* subject = nullptr) {
    if (isOpen()) m_steps.emplace_back(std::move(inverse), subject);
  }

  // Makes a change that is its own inverse, such as a swap. If this throws, nothing has changed.
  template <class Toggle>
  void apply(Toggle toggle, const void* subject = nullptr) {
    if (isOpen()) {
      m_steps.emplace_back(std::move(toggle), subject).run();
    } else {
      toggle();
    }
  }

  template <class T>
  void exchange(T& slot, std::type_identity_t<T> value) {
    apply([&slot, other = std::move(value)]() mutable { std::swap(slot, other); });
  }

  // Disarms the steps of a subject that is going away.
  void forget(const void* subject) noexcept;
  // Keeps a model from going while the journal is open, without sharing its transactions.
  void keep(Model model);

  // A transaction may end while later ones are open. Its commit leaves them alone; abandoning it
  // abandons them too. Ending the last one may free the model, and this journal with it.
  Ticket begin(Model::Impl& model, bool recorded);
  std::shared_ptr<Recording> commit(const Model::Impl& model, Ticket ticket);
  void abandon(const Model::Impl& model, Ticket ticket) noexcept;

  // Makes the open transactions of both models cover both, nested in the order they began.
  // Refused during a notice of either.
  static void join(Model::Impl& a, Model::Impl& b);

  template <class Visitor>
  void forEachRecording(Visitor visit) const {
    for (const Level& level : m_levels) {
      if (level.recording) visit(*level.recording);
    }
  }

 private:
  friend class Model::Impl;

  // A callable without the allocation that std::function would make for it.
  class Step {
   public:
    Step() = default;
    template <class Action>
    Step(Action action, const void* subject) : m_subject(subject) {
      if constexpr (sizeof(Action) <= sizeof(m_state)) {
        emplace(std::move(action));
      } else {
        emplace([boxed = std::make_unique<Action>(std::move(action))] { (*boxed)(); });
      }
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { reset(); }

    void run() noexcept {
      if (m_operations) m_operations->run(m_state);
    }
    void reset() noexcept {
      if (m_operations) std::exchange(m_operations, nullptr)->destroy(m_state);
    }
    void moveTo(Step& empty) noexcept;
    const void* subject() const noexcept { return m_subject; }

   private:
    struct Operations {
      void (*run)(void* state) noexcept;
      void (*move)(void* state, void* target) noexcept;
      void (*destroy)(void* state) noexcept;
    };

    template <class Action>
    void emplace(Action action) noexcept {
      static_assert(alignof(Action) <= alignof(void*));
      static constexpr Operations kOperations{
          [](void* state) noexcept { (*static_cast<Action*>(state))(); },
          [](void* state, void* target) noexcept {
            ::new (target) Action(std::move(*static_cast<Action*>(state)));
          },
          [](void* state) noexcept { static_cast<Action*>(state)->~Action(); }};
      ::new (m_state) Action(std::move(action));
      m_operations = &kOperations;
    }

    const Operations* m_operations = nullptr;
    const void* m_subject = nullptr;
    alignas(void*) std::byte m_state[40];  // a text and the place where it belongs
  };

  struct Level {
    const Model::Impl* model;
    Ticket ticket;     // also tells which of two levels began first
    std::size_t mark;  // the number of steps before it
    std::shared_ptr<Recording> recording;
    bool abandoned = false;
  };

  std::vector<Level>::iterator find(const Model::Impl& model, Ticket ticket) noexcept;
  std::shared_ptr<Recording> stopRecording(Level& level) noexcept;
  void end(std::vector<Level>::iterator level) noexcept;
  void absorb(Journal& other);

  std::deque<Step> m_steps;
  std::vector<Level> m_levels;
  std::size_t m_recordings = 0;
  bool m_notifying = false;
  // While the journal is open, it keeps its own model and those that joined it.
  Model m_host;
  std::vector<Model> m_guests;
  std::vector<Model> m_kept;
};

}  // namespace wz::zero
