// What the tests of the collections share: a small model whose elements have names, so that a
// collection reads as text such as "a b ?x", and a way to try an edit against every failure.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/model_state.hpp"
#include "vnmulticore/registry_sandbox.hpp"
#include "vnmulticore/vnmulticore.hpp"

namespace support {

struct Scene {
  using Block = vnmulticore::Block;
  using ModelElement = wz::zero::ModelElement;

  // From the factory of `type`, for a property with these `RegistrySandbox` flags; `task` owns it.
  template <class Collection>
  Collection& fromFactory(unsigned flags, const wz::zero::meta::Type& type = Block::metaClass()) {
    return dynamic_cast<Collection&>(*kept.emplace_back(
        type->getCollectionFactory()(task, sandbox.createProperty(type, flags))));
  }
  template <class Collection, class... Arguments>
  Collection& construct(Arguments&&... arguments) {
    return static_cast<Collection&>(
        *kept.emplace_back(std::make_unique<Collection>(std::forward<Arguments>(arguments)...)));
  }

  Block createBlock(const std::string& name);
  // Its name is that of the block, after a question mark.
  Block createProxy(const Block& block, bool namingItsModel = false);

  // Resolves nothing. The names of a set are sorted.
  std::string contentsOf(const wz::zero::ReferenceCollection& collection) const;
  std::string namesOf(const std::vector<ModelElement>& elements) const;
  // Which of a, b, c and d pass the test; which name `owner` as their task or their container.
  std::string blocksThat(const std::function<bool(const Block&)>& test) const;
  std::string attachedTo(const ModelElement::Impl* owner) const;

  RegistrySandbox sandbox;
  wz::zero::Model model = wz::zero::Model::create();
  std::unordered_map<ModelElement, std::string> names;
  vnmulticore::MulticoreConfig config = vnmulticore::MulticoreConfig::create(model, {});
  vnmulticore::Task task = vnmulticore::Task::create(model, {});
  const wz::zero::meta::Property taskBlocks = task->getMetaClass()->getProperty(u"blocks");
  const Block a = createBlock("a");
  const Block b = createBlock("b");
  const Block c = createBlock("c");
  const Block d = createBlock("d");
  const Block dead = createDeadBlock("dead");
  // Proxies that never resolve.
  const Block x = createProxy(createDeadBlock("x"));
  const Block y = createProxy(createDeadBlock("y"));
  std::vector<std::unique_ptr<wz::zero::AbstractOwnedCollection>> kept;

 private:
  Block createDeadBlock(const std::string& name);
};

// Runs `edit` in an abandoned transaction, in an uncommitted bracket, and with each of its notices
// refused in turn, and expects each time that the model and `describe()` are as before. Then lets
// it stand, and gives the number of notices that it made for the collection.
std::size_t editAfterEveryFailure(const wz::zero::AbstractOwnedCollection& collection,
                                  const std::function<std::string()>& describe,
                                  const std::function<void()>& edit);

}  // namespace support
