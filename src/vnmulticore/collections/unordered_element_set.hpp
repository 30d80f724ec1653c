// The collection behind a many-valued property of class `X` that is not ordered: a standard range
// of its members. Proxies are kept apart, by identifier; they are not counted, and are resolved
// only on request. Used by the thread that is using the owner's model. An edit that throws has
// changed nothing.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vnmulticore/collections/admission.hpp"
#include "vnmulticore/collections/typed_reference_collection.hpp"
#include "vnmulticore/messages/messages.hpp"

namespace wz::zero {

template <class X, class Container>
class TypedReferenceCollectionWithProxies : public TypedReferenceCollection<X, Container> {
  using Base = TypedReferenceCollection<X, Container>;

 public:
  // Of two proxies with equal identifiers, the first stays.
  void addProxy(const X& proxy) {
    const ProxyId id = proxy->getPersistentProxyId(true);
    const meta::Property& property = this->getCollectionProperty();
    if (id.model && property && property->isCrossModelRestricted()) {
      reportException(wz0::messages::CannotCreateCrossModelAssociation());
    }
    if (!m_proxies) m_proxies = std::make_unique<Proxies>();
    this->bracketed([&] { insertEntry(*m_proxies, id, Write::Edit, proxy); });
  }

  void removeProxy(const X& proxy) {
    if (!m_proxies) return;
    this->bracketed(
        [&] { eraseEntry(*m_proxies, proxy->getPersistentProxyId(true), Write::Edit); });
  }

  std::vector<ModelElement> getAllValuesAndProxies() const override {
    std::vector<ModelElement> values = this->getAllValues();
    if (!m_proxies) return values;
    values.reserve(values.size() + m_proxies->size());
    for (const auto& [id, proxy] : *m_proxies) values.push_back(proxy);
    return values;
  }

  // Finds the proxy by the element's identifier, not by the index.
  void replaceProxy(const ModelElement& element, std::size_t) override {
    if (!m_proxies) return;
    const ProxyId id = element->getPersistentProxyId(true);
    if (!m_proxies->contains(id)) return;
    typename Base::Operation operation(*this);
    this->joinModelsOf(element);
    if (takePlaceOf(id, element, Write::Edit)) this->attach(element);
    operation.commit();
  }

  void resolveAll() override {
    const ModelElement::Impl* owner = this->getOwner();
    if (owner == nullptr) return;
    const meta::Property& opposite = this->getOpposite();
    this->storeOnReading([&] {
      for (const auto& [id, proxy] : copyOfProxies()) {
        const ModelElement resolved = this->resolveProxy(proxy);
        if (!resolved || resolved->isProxy()) continue;
        if (!opposite || owner->_inverseContainsThis(resolved.get(), opposite)) {
          takePlaceOf(id, resolved, Write::OnReading);
        }
      }
    });
  }

  void resolveLocal() override {
    this->storeOnReading([&] {
      for (const auto& [id, proxy] : copyOfProxies()) {
        if (id.model) continue;
        const ModelElement resolved = this->resolveProxy(proxy);
        if (resolved && !resolved->isProxy()) takePlaceOf(id, resolved, Write::OnReading);
      }
    });
  }

  void basicAddWithProxy(const ModelElement& element) override {
    if (Base::isProxy(element)) {
      addProxy(uncheckedHandleCast<X>(element));
    } else {
      this->basicAdd(element);
    }
  }

  void basicCopyValues(const ReferenceCollection& source) override {
    const auto& proxies =
        dynamic_cast<const TypedReferenceCollectionWithProxies&>(source).m_proxies;
    typename Base::Operation operation(*this);
    Base::basicCopyValues(source);
    this->exchange(m_proxies, proxies ? std::make_unique<Proxies>(*proxies) : nullptr);
    operation.commit();
  }

  bool basicContainsProxyTo(const ModelElement& element) override {
    if (!m_proxies || Base::isProxy(element)) return false;
    for (const auto& [id, proxy] : *m_proxies) {
      if (this->peekResolveProxy(proxy) == element)
        return takePlaceOf(id, element, Write::OnReading);
    }
    return false;
  }

 protected:
  using Base::Base;
  using typename Base::Write;

  // Adds a member without bracket or notice. False if it was one already.
  virtual bool insertResolved(const X& element, Write write) = 0;

  void dropProxies() {
    if (m_proxies && !m_proxies->empty()) this->exchange(m_proxies, std::make_unique<Proxies>());
  }

  // The edits of one entry, of the members or of the proxies. False if there was nothing to do.
  template <class Table, class... Mapped>
  bool insertEntry(Table& table, const typename Table::key_type& key, Write write,
                   const Mapped&... mapped) {
    if (table.contains(key)) return false;
    this->note([&table, key] { table.erase(key); }, write);
    table.emplace(key, mapped...);
    return true;
  }
  template <class Table>
  void eraseEntry(Table& table, const typename Table::key_type& key, Write write) {
    if (!table.contains(key)) return;
    // The journal keeps the node, so that putting it back allocates nothing.
    this->apply(
        [&table, key, node = typename Table::node_type()]() mutable {
          if (node) {
            table.insert(std::move(node));
          } else {
            node = table.extract(key);
          }
        },
        write);
  }

 private:
  using Proxies = std::unordered_map<ProxyId, X>;

  // Resolving erases entries, so it walks a copy.
  Proxies copyOfProxies() const { return m_proxies ? *m_proxies : Proxies(); }

  // The proxy stays if the element is a member already.
  bool takePlaceOf(const ProxyId& id, const ModelElement& element, Write write) {
    if (!insertResolved(uncheckedHandleCast<X>(element), write)) return false;
    eraseEntry(*m_proxies, id, write);
    return true;
  }

  std::unique_ptr<Proxies> m_proxies;  // made when the first proxy arrives
};

template <class Set>
class WrapperInterface;

template <class X>
class UnorderedElementSet final
    : public TypedReferenceCollectionWithProxies<X, std::unordered_set<X>> {
  using Base = TypedReferenceCollectionWithProxies<X, std::unordered_set<X>>;

 public:
  using value_type = X;
  using Position = typename std::unordered_set<X>::const_iterator;
  using const_iterator = Position;

  UnorderedElementSet(ModelElement::Impl* owner, const meta::Property& property,
                      const meta::Property& opposite = {})
      : Base(owner, property, opposite,
             std::make_unique<WrapperInterface<UnorderedElementSet>>(*this)) {}

  Position begin() const { return m_elements.begin(); }
  Position end() const { return m_elements.end(); }
  Position find(const X& element) const { return m_elements.find(element); }

  // Where the member is, and whether it is new. A proxy, an empty handle and a destroyed element
  // give `end()`; the first joins the proxies, the others are ignored.
  std::pair<Position, bool> add(X element) {
    if (!element) return {end(), false};
    this->checkCompatibleModel(element.get());
    if (element->isProxy()) {
      this->addProxy(element);
      return {end(), false};
    }
    const bool isNew = !m_elements.contains(element);
    if (isNew) {
      typename Base::Operation operation(*this);
      this->joinModelsOf(element);
      this->modifying();
      insertResolved(element, Write::Edit);
      this->attach(element);
      operation.commit();
    }
    return {find(element), isNew};
  }

  Position erase(Position position) { return erase(position, std::next(position)); }

  Position erase(Position first, Position last) {
    typename Base::Operation operation(*this);
    for (Position member = first; member != last; ++member) this->joinModelsOf(*member);
    this->modifying();
    for (Position member = first; member != last; ++member) this->detach(*member);
    while (first != last) this->eraseEntry(m_elements, *first++, Write::Edit);
    operation.commit();
    return last;
  }

  // Makes the members forget their container, and keeps them.
  void uncontainRange(Position first, Position last) {
    for (; first != last; ++first) {
      if (*first) (*first)->basicSetContainer(nullptr, {}, ModelElement::Impl::NO_INDEX);
    }
  }

  std::vector<ModelElement> getAllValues() const override { return {begin(), end()}; }

  void basicAdd(const ModelElement& element) override {
    this->bracketed([&] { insertResolved(uncheckedHandleCast<X>(element), Write::Edit); });
  }

  void basicRemove(const ModelElement& element) override {
    this->bracketed(
        [&] { this->eraseEntry(m_elements, uncheckedHandleCast<X>(element), Write::Edit); });
  }

  std::optional<std::size_t> indexOfStored(const ModelElement& element) const override {
    const Position found = find(handleCast<X>(element));
    if (found == end()) return std::nullopt;
    return static_cast<std::size_t>(std::distance(begin(), found));
  }

 private:
  friend class WrapperInterface<UnorderedElementSet>;
  using Base::m_elements;
  using typename Base::Write;

  bool insertResolved(const X& element, Write write) override {
    return this->insertEntry(m_elements, element, write);
  }
};

template <class X>
class WrapperInterface<UnorderedElementSet<X>> final : public GenericCollectionInterface {
 public:
  explicit WrapperInterface(UnorderedElementSet<X>& set) : m_set(set) {}

  std::size_t genericSize() const override { return m_set.size(); }

  void genericAdd(const ModelElement& element) override { m_set.add(admit<X>(element)); }

  void genericRemove(const ModelElement& element) override {
    const X admitted = admit<X>(element);
    if (!admitted) return;
    if (admitted->isProxy()) {
      m_set.removeProxy(admitted);
    } else if (const auto found = m_set.find(admitted); found != m_set.end()) {
      m_set.erase(found);
    }
  }

  void genericClear() override {
    AbstractOwnedCollection::Operation operation(m_set);
    m_set.erase(m_set.begin(), m_set.end());
    m_set.dropProxies();
    operation.commit();
  }

  // Keeps the proxies.
  void genericBasicClear() override { m_set.basicClear(); }

  bool genericContains(const ModelElement& element) const override {
    return isLiveInstance(element, X::metaClass()) &&
           m_set.find(uncheckedHandleCast<X>(element)) != m_set.end();
  }

 private:
  UnorderedElementSet<X>& m_set;
};

}  // namespace wz::zero
