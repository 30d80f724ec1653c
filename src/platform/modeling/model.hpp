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
class Revision;
struct Finding;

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
  // If it throws, the call that it observes fails. It does not hear of what an abandoned
  // transaction takes back, and cannot refuse the proxies that stand in for a model which goes.
  //
  // It may read any model, but its reads store nothing, so they may answer a proxy. It may edit
  // only models that the change does not span, and that share no transaction with it. It must not
  // end a transaction that it did not begin, or let a linked model go.
  void setObserver(Observer observer);

  // For the framework's own registries, which keep their state in step with a model.
  Journal& getJournal() const noexcept { return *m_journal; }
  bool isWritable() const noexcept {
    return !m_journal->isNotifying() && (!m_frozen || m_thawers != 0);
  }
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

  explicit Impl(const boost::uuids::uuid& uuid);
  ~Impl() override;

  static Model findLiveModel(const boost::uuids::uuid& uuid);

  [[noreturn]] void refuseChange() const;
  void notify(const ChangeNotice& notice);
  // Whether a read may store what it finds.
  bool admitsFindings() const noexcept;

  // The name of the present state, which is made if there is none.
  std::shared_ptr<Revision> takeRevision();
  // One of these comes before every write.
  void noteEdit() {
    if (m_revision) m_journal->exchange(m_revision, nullptr);
  }
  void noteFinding(const Finding& finding);

  // Runs a change of this model and of one that is going. No open transaction can take it back,
  // and no undo can pass it.
  void changeForGood(Impl& going, const std::function<void()>& change);
  void didLoseLastRef() const noexcept override;
  void close() noexcept;

  // Destroyed elements still compare their models, so this object outlasts them all.
  void retainMemory() const noexcept { m_memoryHolders.fetch_add(1, std::memory_order_relaxed); }
  void releaseMemory() const noexcept;

  std::unique_ptr<Directory> m_directory;
  Journal m_ownJournal;
  Journal* m_journal = &m_ownJournal;
  Observer m_observer;
  std::uint64_t m_clock = 0;  // numbers the elements
  std::shared_ptr<Revision> m_revision;
  std::uint64_t m_changesForGood = 0;
  mutable std::atomic<std::size_t> m_memoryHolders = 1;
  int m_thawers = 0;
  bool m_frozen = false;
  bool m_refusable = true;  // whether the observer can make a change fail
};

// Refuses an empty handle.
Model::Impl& requireModel(const Model& model);

// Stands around an edit that reads references. Such reads store what they find even if an observer
// makes the edit: it would otherwise leave behind the far end of a link that is not yet resolved.
class [[nodiscard]] EditScope {
 public:
  EditScope() noexcept;
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;
  ~EditScope();

 private:
  bool m_wasObserving;
};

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
