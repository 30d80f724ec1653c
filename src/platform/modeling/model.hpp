// A model owns its elements. When its last handle goes they are destroyed, and the two-way ends
// that other models hold on them become proxies. Reading may write (it resolves proxies), so a
// model, its elements and the models linked with it are used by one thread at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/modeling/handles.hpp"
#include "platform/modeling/journal.hpp"
#include "platform/modeling/transaction.hpp"

namespace wz::zero {

class Directory;

enum class FindElementBehavior { ExcludeProxies = 0, IncludeProxies = 1 };

struct ChangeNotice {
  enum class Kind { Created, Modifying, Destroying };

  Kind kind;
  ModelElement element;
  meta::Property property;  // for Modifying
};

class Model::Impl final : public ElementImpl {
 public:
  using Observer = std::function<void(const ChangeNotice&)>;

  // How many models the process has in memory. One that is gone counts until its elements are.
  static std::size_t countInMemory() noexcept;

  Model getModel() const override;
  const meta::Class& getMetaClass() const override;

  // The commit of a recorded transaction gives its changes, for reading and for undo.
  Transaction beginTransaction(bool recorded) { return Transaction(*this, recorded); }

  // The live element with this identifier, or an empty handle.
  ModelElement findElement(
      const boost::uuids::uuid& uuid,
      FindElementBehavior behavior = FindElementBehavior::ExcludeProxies) const;
  // The live elements that are no proxies, in order of creation: all, or those without container.
  std::vector<ModelElement> getElements() const;
  std::vector<ModelElement> getTopLevelElements() const;

  // An element of the class that stands for the one that `id` names, which need not exist yet.
  ModelElement createProxy(const meta::Class& metaClass, const ProxyId& id);
  template <class X>
  X createProxy(const ProxyId& id) {
    return uncheckedHandleCast<X>(createProxy(X::metaClass(), id));
  }

  // What `proxy` stands for if that exists and is of the proxy's class, else `proxy` itself.
  // Neither touches the requester. `resolveProxy` is for a caller that will keep the answer.
  ModelElement resolveProxy(const ElementImpl* requester, const ModelElement& proxy) const {
    return peekResolveProxy(requester, proxy);
  }
  ModelElement peekResolveProxy(const ElementImpl* requester, const ModelElement& proxy) const;

  // The observer hears of an element after its creation, and before a change or its destruction.
  // It may read the model, but not change it; if it throws, the call that it observes fails.
  // It does not hear of what an abandoned transaction takes back, and cannot refuse the proxies
  // that stand in for a model which goes.
  void setObserver(Observer observer);

  // For the framework's own registries, which keep their state in step with a model.
  Journal& getJournal() const noexcept { return *m_journal; }
  bool isWritable() const noexcept { return !m_notifying && (!m_frozen || m_thawers != 0); }
  void checkWritable() const {
    if (!isWritable()) refuseChange();
  }

 private:
  friend class Journal;
  friend class Model;
  friend class Model::Freezer;
  friend class Model::Thawer;
  friend class ModelElement::Impl;
  friend class Recording;

  // Names a state of the model, so that an undo can tell whether a later change stands. It
  // advances only with the first change after a recording has taken it.
  struct Revision {
    std::uint64_t number = 0;
    bool taken = false;
  };

  explicit Impl(const boost::uuids::uuid& uuid);
  ~Impl() override;

  static Model findLiveModel(const boost::uuids::uuid& uuid);

  [[noreturn]] void refuseChange() const;
  void notify(const ChangeNotice& notice);
  void advanceRevision() {
    if (m_revision.taken) m_journal->exchange(m_revision, {++m_clock, false});
  }
  // Runs a change that no open transaction can take back, and that no undo can pass.
  void changeForGood(const std::function<void()>& change);
  void didLoseLastRef() const noexcept override;
  void close() noexcept;

  // Destroyed elements still compare their models, so this object outlasts them all.
  void retainMemory() const noexcept { m_memoryHolders.fetch_add(1, std::memory_order_relaxed); }
  void releaseMemory() const noexcept;

  std::unique_ptr<Directory> m_directory;
  Journal m_ownJournal;
  Journal* m_journal = &m_ownJournal;
  Observer m_observer;
  std::uint64_t m_clock = 0;  // numbers the revisions and the elements
  Revision m_revision;
  std::uint64_t m_changesForGood = 0;
  mutable std::atomic<std::size_t> m_memoryHolders = 1;
  int m_thawers = 0;
  bool m_frozen = false;
  bool m_notifying = false;
  bool m_resolvedInto = false;  // whether a proxy has ever resolved to one of its elements
  bool m_refusable = true;      // whether the observer can make a change fail
};

// Refuses an empty handle.
Model::Impl& requireModel(const Model& model);

// While it lives, a frozen model can be changed.
class [[nodiscard]] Model::Thawer {
 public:
  explicit Thawer(Model model) : m_model(std::move(model)) { ++m_model->m_thawers; }
  Thawer(const Thawer&) = delete;
  Thawer& operator=(const Thawer&) = delete;
  ~Thawer() { --m_model->m_thawers; }

 private:
  Model m_model;
};

// Freezes a model for the rest of its life.
class Model::Freezer {
 public:
  explicit Freezer(Model model) : m_model(std::move(model)) { m_model->m_frozen = true; }

  Thawer thaw() const { return Thawer(m_model); }

 private:
  Model m_model;
};

}  // namespace wz::zero
