// A small configuration in which every kind of link occurs, and short ways to make and inspect
// elements. For the tests that link the data model.
#pragma once

#include <functional>
#include <string_view>

#include "vnmulticore/vnmulticore.hpp"

namespace support {

using Tag = wz::zero::ModelElement::Impl::ReflectionPrivateTag;

template <class X>
wz::zero::meta::Property propertyOf(std::u16string_view name) {
  return X::metaClass()->getProperty(name);
}

// What a single reference holds, without resolving or forgetting it.
inline wz::zero::ModelElement stored(const wz::zero::ModelElement& element,
                                     std::u16string_view name) {
  return element
      ->getPropertyValue(element->getMetaClass()->getProperty(name), Tag::NO_PROXY_RESOLVE)
      .getValue<wz::zero::ModelElement>();
}

// A proxy in `model` for an element of any model.
template <class X>
X proxyFor(const X& element, const wz::zero::Model& model) {
  return model->createProxy<X>(element->getPersistentProxyId(element->getModel() != model));
}

// A proxy for an element of `model` that need not exist.
template <class X>
X proxyFor(const boost::uuids::uuid& uuid, const wz::zero::Model& model) {
  return model->createProxy<X>(
      {{X::metaClass()->getQualifiedName(), wz::zero::formatUuid(uuid)}, boost::none});
}

inline boost::uuids::uuid newUuid() { return wz::zero::ElementImpl::generateNewUuid(); }

inline wz::zero::ChangeSet record(const wz::zero::Model& model, const std::function<void()>& edit) {
  wz::zero::Transaction transaction = model->beginTransaction(true);
  edit();
  return transaction.commit();
}

// Both ends as a file would give them, for a reader to resolve.
inline void linkByProxies(const vnmulticore::Task& task, const vnmulticore::Block& block) {
  task->getBlocksMutable().add(proxyFor(block, task->getModel()));
  block->setTask(proxyFor(task, block->getModel()));
}

struct Sample {
  using Block = vnmulticore::Block;
  using Constraints = vnmulticore::Constraints;
  using CriticalPath = vnmulticore::CriticalPath;
  using CriticalPathNode = vnmulticore::CriticalPathNode;
  using MulticoreConfig = vnmulticore::MulticoreConfig;
  using Region = vnmulticore::Region;
  using Task = vnmulticore::Task;

  Sample() {
    for (const Block& block : {a, b}) block->setTask(fast);
    c->setTask(slow);
    for (const Block& block : {c, b, a}) block->setRegion(region);
    fast->setRegion(region);
    path->setRegion(region);
    node->setBlock(a);
    node->getPortsMutable().push_back(3);
  }

  // At the top level.
  template <class X>
  X make() const {
    return X::create(model, {});
  }
  template <class X>
  X danglingProxy() const {
    return proxyFor<X>(newUuid(), model);
  }

  wz::zero::Model model = wz::zero::Model::create();
  MulticoreConfig config = make<MulticoreConfig>();
  Constraints constraints = config->createIntoConstraint(Constraints::Builder(), {});
  Task fast = config->createIntoTasks(Task::Builder(), {});
  Task slow = config->createIntoTasks(Task::Builder(), {});
  Block a = config->createIntoBlocks(Block::Builder(), {});
  Block b = config->createIntoBlocks(Block::Builder(), {});
  Block c = config->createIntoBlocks(Block::Builder(), {});
  Region region = config->createIntoRegions(Region::Builder(), {});
  CriticalPath path = config->createIntoCriticalPaths(CriticalPath::Builder(), {});
  CriticalPathNode node = path->createIntoNodes(CriticalPathNode::Builder(), {});
};

}  // namespace support
