// Making and resolving proxies.

#include "platform/foundation/unicode.hpp"
#include "platform/modeling/builder.hpp"
#include "platform/modeling/collection.hpp"
#include "platform/modeling/directory.hpp"
#include "platform/modeling/errors.hpp"
#include "platform/modeling/meta.hpp"

namespace wz::zero {
namespace {

boost::optional<boost::uuids::uuid> parse(const std::u16string& text) {
  return parseUuid(bq::i18n::ustring_to_utf8(text));
}

}  // namespace

ModelElement Model::Impl::createProxy(const meta::Class& metaClass, const ProxyId& id) {
  if (!metaClass) errors::raise(errors::kNoBuilder, "");
  Transaction transaction = beginTransaction(false);
  ModelElement proxy = metaClass->instantiateBuilder(Model(this))->doCreate(true, {});
  proxy->convertToProxy(id);
  transaction.commit();
  return proxy;
}

ModelElement Model::Impl::peekResolveProxy(const ElementImpl*, const ModelElement& proxy) const {
  if (!isAlive() || !proxy || !proxy->isProxy()) return proxy;
  const ProxyId& id = *proxy->m_proxyId;
  Model home = proxy->getModel();
  if (id.model) {
    const auto modelUuid = parse(*id.model);
    home = modelUuid ? findLiveModel(*modelUuid) : Model();
  }
  const auto uuid = parse(id.uuid);
  ModelElement element = home && uuid ? home->findElement(*uuid) : ModelElement();
  if (!element || !element->getMetaClass()->conformsTo(proxy->getMetaClass())) return proxy;
  element->m_resolvedTo = home->m_resolvedInto = true;
  return element;
}

boost::optional<ProxyId> ModelElement::Impl::getProxyId() const {
  return isProxy() ? boost::make_optional(*m_proxyId) : boost::none;
}

ProxyId ModelElement::Impl::getPersistentProxyId(bool withModel) const {
  if (isProxy()) return *m_proxyId;
  ProxyId id{{getMetaClass()->getQualifiedName(), identifier()}, boost::none};
  if (withModel) id.model = formatUuid(m_model.getUuid());
  return id;
}

void ModelElement::Impl::convertToProxy(const ProxyId& id) {
  prepareChange(NO_INDEX).apply([this, other = std::make_unique<const ProxyId>(id)]() mutable {
    m_proxyId.swap(other);
    m_model.m_directory->regroup(*this);
  });
}

void ModelElement::Impl::_convertToProxy(Impl* target, const meta::Property& opposite,
                                         const ProxyId& id) {
  const bool closing = !m_model.isAlive();
  const auto proxyFor = [&](const ModelElement& element) -> ModelElement {
    if (element.get() == this) return target->m_model.createProxy(getMetaClass(), id);
    if (!closing || !element || !sharesModelWith(*element.get())) return {};
    // The others that go with this model are converted in the same pass, and let go of the target.
    // Otherwise each of them would search the list again.
    element->inverseRemove(ModelElement(target), opposite->getOpposite());
    return target->m_model.createProxy(element->getMetaClass(), element->_getPersistentProxyId());
  };
  if (closing) {
    target->m_model.changeForGood([&] { target->replaceByProxies(opposite, proxyFor); });
  } else {
    joinModelOf(target);
    target->replaceByProxies(opposite, proxyFor);
  }
}

void ModelElement::Impl::replaceByProxies(const meta::Property& property,
                                          const ProxyChoice& proxyFor) {
  if (property->isMany()) {
    ReferenceCollection& collection = getStoredCollection(property);
    const std::vector<ModelElement> elements = collection.getAllValuesAndProxies();
    for (std::size_t index = 0; index < elements.size(); ++index) {
      if (const ModelElement proxy = proxyFor(elements[index])) {
        collection.modifying();
        collection.replaceProxy(proxy, index);
      }
    }
    return;
  }
  const ModelElement element = getStoredReferences(property).front();
  if (const ModelElement proxy = proxyFor(element)) {
    // Emptied first, so that the end does not tell `element`, whose list may be in use.
    inverseRemove(element, property);
    inverseAdd(proxy, property);
  }
}

bool ModelElement::Impl::_containResolved(Impl* proxy, Impl* resolved,
                                          const meta::Property& property) {
  const bool placedElsewhere =
      resolved->getContainer() &&
      (resolved->getContainer().get() != this || resolved->getContainingProperty() != property);
  if (placedElsewhere || !sharesModelWith(*resolved) || !m_model.isWritable()) return false;
  _setContainedByThis(resolved, property);
  if (!proxy->m_listedTwice) _basicSetUncontained(proxy);
  return true;
}

}  // namespace wz::zero
