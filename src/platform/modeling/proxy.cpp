// Making and resolving proxies, and storing what readers find.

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
  const auto& [uuid, modelUuid, id] = *proxy->m_target;
  if (!uuid || (id.model && !modelUuid)) return proxy;
  const Model home = modelUuid ? findLiveModel(*modelUuid) : proxy->getModel();
  const ModelElement element = home ? home->findElement(*uuid) : ModelElement();
  return element && element->getMetaClass()->conformsTo(proxy->getMetaClass()) ? element : proxy;
}

boost::optional<ProxyId> ModelElement::Impl::getProxyId() const {
  return isProxy() ? boost::make_optional(m_target->id) : boost::none;
}

ProxyId ModelElement::Impl::getPersistentProxyId(bool withModel) const {
  if (isProxy()) return m_target->id;
  ProxyId id{{getMetaClass()->getQualifiedName(), identifier()}, boost::none};
  if (withModel) id.model = formatUuid(m_model.getUuid());
  return id;
}

// Only for a new element, and never taken back: a redo may revive one whose creation was abandoned.
void ModelElement::Impl::convertToProxy(const ProxyId& id) {
  m_target = std::make_unique<const Target>(
      Target{parse(id.uuid), id.model ? parse(*id.model) : boost::none, id});
  m_model.m_directory->regroup(*this);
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
    target->m_model.changeForGood(m_model, [&] { target->replaceByProxies(opposite, proxyFor); });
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
  const ModelElement element = getStoredReference(property);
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
  const bool contained = resolved->getContainer().get() == this;
  if (contained) resolved->m_listedTwice = true;
  const bool released = proxy->getContainer().get() == this && !proxy->m_listedTwice;
  return storeFinding({ModelElement(this), property, Finding::kContainer,
                       ModelElement(released ? proxy : nullptr),
                       ModelElement(contained ? nullptr : resolved)});
}

bool ModelElement::Impl::storeFinding(const Finding& finding) {
  if (finding.slot != Finding::kContainer) refuseEnd(finding.property);
  // A recording that has not met this model yet takes its revision here, before that moves on.
  for (const Impl* child : {finding.before.get(), finding.after.get()}) {
    if (child != nullptr) child->prepareWrite(kExistence);
  }
  m_model.noteFinding(finding);
  if (finding.before) finding.before->place(m_model.getJournal(), {});
  if (finding.after) finding.after->place(m_model.getJournal(), {finding.holder, finding.property});
  return true;
}

Journal& ModelElement::Impl::prepareFinding(const Finding& finding) const {
  // An undo in either model has to take back both ends of a link, so both models hear of each.
  const ModelElement& target = finding.getTarget();
  const meta::Property& opposite = finding.property->getOpposite();
  if (opposite && target && !sharesModelWith(*target.get())) {
    joinModelOf(target.get());
    target->prepareWrite(opposite->getIndex());
    target->m_model.noteFinding(finding);
  }
  Journal& journal = prepareWrite(finding.property->getIndex());
  m_model.noteFinding(finding);
  return journal;
}

const ModelElement& Finding::getTarget() const noexcept {
  return before.get() != nullptr && !before->isProxy() ? before : after;
}

}  // namespace wz::zero
