// The base of every element of a model. It knows the element's model, its container and whether it
// is a proxy; the properties belong to the derived class, which the framework reaches through the
// virtual operations. Used by the thread that is using the model.
//
// A derived class changes a member in three steps: `beginTransaction`, `notifyModifying`, `store`.
// A member that is assigned in any other way cannot be taken back.
#pragma once

#include <boost/intrusive/list_hook.hpp>
#include <boost/intrusive/unordered_set_hook.hpp>
#include <boost/optional.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/modeling/model.hpp"
#include "platform/modeling/revision.hpp"

namespace wz::zero {

class ElementChanges;
class ElementStorage;
class ReferenceCollection;
class Value;

class ModelElement::Impl : public ElementImpl {
 public:
  using Changes = ElementChanges;
  using Storage = ElementStorage;

  static constexpr std::size_t NO_INDEX = static_cast<std::size_t>(-1);

  // Says how a reflective access treats proxies. Tags are told apart by their addresses.
  class ReflectionPrivateTag {
   public:
    static const ReflectionPrivateTag PUBLIC_ACCESS;
    static const ReflectionPrivateTag IN_MEMORY_ONLY;
    static const ReflectionPrivateTag NO_PROXY_RESOLVE;

    ReflectionPrivateTag(const ReflectionPrivateTag&) = delete;
    ReflectionPrivateTag& operator=(const ReflectionPrivateTag&) = delete;

    // Whether references are taken as they are stored, without resolving proxies.
    bool isRaw() const noexcept { return this == &IN_MEMORY_ONLY || this == &NO_PROXY_RESOLVE; }

   private:
    ReflectionPrivateTag() = default;
  };

  ~Impl() override;

  Model getModel() const override { return m_model.getModel(); }
  // Also answers for destroyed elements.
  bool sharesModelWith(const Impl& other) const noexcept { return &m_model == &other.m_model; }
  // The text form of the element's UUID.
  virtual std::u16string identifier() const;

  // Both are empty for a top-level element.
  const ModelElement& getContainer() const noexcept { return m_placement.container; }
  const meta::Property& getContainingProperty() const noexcept { return m_placement.property; }

  bool isProxy() const noexcept { return m_target != nullptr; }
  boost::optional<ProxyId> getProxyId() const;
  // What a proxy needs in order to stand for this element: from any model, or from its own.
  ProxyId getPersistentProxyId(bool withModel) const;
  // Whether this is a proxy with the identifier of `element`. Far cheaper than resolving it.
  bool mayStandFor(const Impl& element) const noexcept {
    return isProxy() && m_target->element == element.getUuid();
  }

  // Takes the element out of its container and its far ends, and destroys it with all it contains.
  void destroy();

  // Reflection. What a derived class does not handle comes here, and is refused.
  virtual bool hasPropertyValue(const meta::Property& property,
                                const ReflectionPrivateTag& tag) const;
  virtual Value getPropertyValue(const meta::Property& property,
                                 const ReflectionPrivateTag& tag) const;
  virtual void setPropertyValue(const meta::Property& property, const Value& value,
                                const ReflectionPrivateTag& tag);
  virtual meta::Property getPropertyByIndex(std::size_t index) const;
  virtual Value invoke(const meta::Operation& operation, const std::vector<Value>& arguments);

  // ---------------------------------------------------------------------------------------------
  // The rest is for the framework, collections and derived classes. It changes one end of a link
  // at a time, inside the caller's transaction; used alone, it leaves the ends in disagreement.

  // Makes the end `property` hold `element`, or cease to.
  virtual void inverseAdd(const ModelElement& element, const meta::Property& property);
  virtual void inverseRemove(const ModelElement& element, const meta::Property& property);
  // Whether the end holds a proxy for `element`, which then takes the proxy's place. A single end
  // also answers true for the element itself.
  virtual bool inverseContainsProxyTo(const ModelElement& element,
                                      const meta::Property& property) const;
  // Makes the write, as a reader does: without notice, and as no edit. If the slot does not hold
  // `finding.before`, the first one that does is taken; false if there is none.
  virtual bool storeFinding(const Finding& finding);
  // Extends the open transactions to the models of the far ends.
  virtual void joinLinkedModels() const {}
  // Leaves the far ends.
  virtual void disassociateIncoming() {}
  // Drops every reference, and tells no far end.
  virtual void basicDisassociateAll() {}
  // Drops every reference but the containments. If `convert`, the far ends in other models first
  // become proxies of `id`, which is filled in when it is needed and empty.
  virtual void convertReferencesToProxies(bool convert, boost::optional<ProxyId>& id);

  // A container that is being destroyed clears its lists at once, so its children do not
  // `leaveContainer` one by one. Does nothing to an element that is already destroyed.
  void destroyRecursively(bool notify, bool leaveContainer, bool disassociate);
  virtual void doDestroy(bool notify, bool disassociate);
  virtual void notifyDestroying();
  virtual void aboutToDestroy() {}
  virtual void didCreate() {}

  virtual std::unique_ptr<Changes> createChanges() const;
  virtual std::unique_ptr<Storage> createStorage() const;
  // Saves the value of one property; puts back those that the storage flags as changed.
  virtual void copyValue(Storage* storage, std::size_t index) const;
  virtual void copyStateFromStorage(Storage* storage);

  // Hands a newly constructed element to its model, which brings it to life. The caller holds a
  // handle on it, so that whatever fails from here on cannot free it under those who refer to it.
  void enterModel();
  void notifyCreated();

  // Refuses an element that has been destroyed.
  void checkAlive() const {
    if (!isAlive()) refuseDestroyed();
  }
  // Refuses a destroyed `other`, and containment across models. Null passes.
  void checkCompatibleModel(const Impl* other, const meta::Property& property) const;
  // Whether the element is destroyed, and no open transaction can bring it back.
  bool isDestroyedForGood() const noexcept { return !isAlive() && !m_model.getJournal().isOpen(); }

  // An unrecorded transaction on the element's model.
  Transaction beginTransaction() const {
    checkAlive();
    return m_model.beginTransaction(false);
  }
  // Extends the open transactions to the model of `other`, before that is changed. Null passes.
  void joinModelOf(const Impl* other) const {
    if (other != nullptr && !sharesModelWith(*other) && other->isAlive()) {
      Journal::join(m_model, other->m_model);
    }
  }
  void notifyModifying(std::size_t index);

  // These leave the end `opposite` of `other` holding this element, or not holding it. Null,
  // destroyed elements and proxies have no such end, and are left alone.
  void _inverseAddThis(Impl* other, const meta::Property& opposite, bool fromSingleEnd);
  void _inverseRemoveThis(Impl* other, const meta::Property& opposite);
  bool _inverseContainsThis(const Impl* other, const meta::Property& opposite) const;

  // Becomes the container of `child`, which leaves the container that it had.
  void _setContainedByThis(Impl* child, const meta::Property& property);
  void _basicSetUncontained(Impl* child);
  // Becomes the container of what a contained proxy resolved to. Declines an element of another
  // model or container, which reading must not move.
  bool _containResolved(Impl* proxy, Impl* resolved, const meta::Property& property);
  // Changes only what this element says about its container. Slots shift, so `index` is not kept.
  void basicSetContainer(Impl* container, const meta::Property& property, std::size_t index);
  // False unless a container has listed this element more than once.
  bool mayBeListedTwice() const noexcept { return m_listedTwice; }

 protected:
  Impl(const Model& model, const boost::uuids::uuid& uuid);
  Impl(const Builder& builder, const boost::uuids::uuid& uuid);

  // Assigns to the member behind property `index`, without notice.
  template <class T>
  void store(std::size_t index, T& member, std::type_identity_t<T> value) {
    prepareChange(index).exchange(member, std::move(value));
  }
  // The same for state that is no property. Transactions take it back; undo cannot.
  template <class T>
  void store(T& member, std::type_identity_t<T> value) {
    prepareChange(NO_INDEX).exchange(member, std::move(value));
  }

  // Runs the part of a read that stores: all of it or none, and not at all for an observer.
  template <class Store>
  void storeOnReading(Store storeFindings) const {
    if (!m_model.admitsFindings()) return;
    Transaction transaction = m_model.beginTransaction(false);
    storeFindings();
    transaction.commit();
  }
  // Comes before a reader's write, and gives the journal for it.
  Journal& prepareFinding(const Finding& finding) const;

  // What `proxy` stands for, or else `proxy`.
  ModelElement resolveProxy(const ModelElement& proxy) const {
    return m_model.resolveProxy(this, proxy);
  }
  ModelElement peekResolveProxy(const ModelElement& proxy) const {
    return m_model.peekResolveProxy(this, proxy);
  }
  ProxyId _getPersistentProxyId() const { return getPersistentProxyId(true); }
  // Replaces this element by a proxy of `id` in the end `opposite` of `target`.
  void _convertToProxy(Impl* target, const meta::Property& opposite, const ProxyId& id);

  static void _basicAdd(ReferenceCollection& collection, const ModelElement& element);
  static void _basicRemove(ReferenceCollection& collection, const ModelElement& element);
  static void _basicClear(ReferenceCollection& collection);
  // No source stands for an empty one.
  static void _basicCopyValues(ReferenceCollection& collection, const ReferenceCollection* source);
  static bool _basicContainsProxyTo(ReferenceCollection& collection, const ModelElement& element);

 private:
  friend class wz::zero::AbstractOwnedCollection;
  friend class wz::zero::Directory;
  friend class wz::zero::Model::Impl;
  friend class wz::zero::Recording;
  friend class wz::zero::ReferenceCollection;

  using GroupHook = boost::intrusive::list_member_hook<
      boost::intrusive::link_mode<boost::intrusive::auto_unlink>>;
  using IndexHook = boost::intrusive::unordered_set_member_hook<
      boost::intrusive::link_mode<boost::intrusive::normal_link>>;

  struct Placement {
    ModelElement container;
    meta::Property property;
  };

  // What a proxy stands for. An identifier that is absent or malformed has no parsed form.
  struct Target {
    boost::optional<boost::uuids::uuid> element;
    boost::optional<boost::uuids::uuid> model;
    ProxyId id;
  };

  // In a recording, the index that no property has stands for the element's life and container.
  static constexpr std::size_t kExistence = 0;

  [[noreturn]] void refuseDestroyed() const;
  [[noreturn]] void refuseIndex(std::size_t index) const;
  [[noreturn]] void refuseEnd(const meta::Property& property) const;

  void announce(ChangeNotice::Kind kind, const meta::Property& property);
  // Both save the old value in the recordings, and give the journal. The first is for an edit.
  Journal& prepareChange(std::size_t index);
  Journal& prepareWrite(std::size_t index) const;

  // Between life in the model and death, in either direction.
  void toggleLife();
  void enterDirectory() noexcept;
  void leaveDirectory() noexcept;
  // Ends this element alone, and tells no other.
  void retire();
  void leaveContainer();
  void place(Journal& journal, Placement placement);
  // Before the first notice: joins the models that this element and all it contains are linked
  // with, and collects those among them that have a two-way list.
  void prepareDestruction(std::vector<ModelElement>& listHolders) const;
  ReferenceCollection& getStoredCollection(const meta::Property& property) const;
  ModelElement getStoredReference(const meta::Property& property) const;
  bool holds(const meta::Property& property, const ModelElement& element) const;

  virtual void convertToProxy(const ProxyId& id);
  // Gives the proxy that is to take an element's place, or an empty handle to leave it there.
  using ProxyChoice = std::function<ModelElement(const ModelElement&)>;
  void replaceByProxies(const meta::Property& property, const ProxyChoice& proxyFor);

  // The two halves of going with the model.
  void releaseLinks() noexcept;
  void discard() noexcept;

  bool m_listedTwice = false;
  Model::Impl& m_model;
  std::uint64_t m_serial = 0;  // by the model's clock
  Placement m_placement;
  std::unique_ptr<const Target> m_target;
  mutable Storage* m_storages = nullptr;  // one for each open recording that has touched it
  GroupHook m_groupHook;
  IndexHook m_indexHook;
};

}  // namespace wz::zero
