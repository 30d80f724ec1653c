/*
 * Builds named blocks and proxies and turns collections into text, so that expectations can be
 * written as strings. The names map is the shared state: createBlock and createProxy fill it, and
 * contentsOf and namesOf read it. editAfterEveryFailure compares text taken before and after an
 * edit, and uses failsAtNotice to throw from the model's observer at a chosen notice.
 */
#include "vnmulticore/collections/scene.hpp"

#include <algorithm>

namespace support {
namespace {

using namespace wz::zero;
using vnmulticore::Block;

// False if the edit made no more than `allowed` notices, and so stands.
bool failsAtNotice(const Model& model, std::size_t allowed, const std::function<void()>& edit) {
  // A local type, so that the catch below takes nothing but this refusal and lets other exceptions
  // through.
  struct Refusal {};
  // `allowed` is a countdown: 0 refuses the first notice, 2 lets two pass and refuses the third.
  model->setObserver([&](const ChangeNotice&) {
    if (allowed-- == 0) throw Refusal();
  });
  bool failed = false;
  try {
    edit();
  } catch (const Refusal&) {
    failed = true;
  }
  model->setObserver(nullptr);
  return failed;
}

}  // namespace

Block Scene::createBlock(const std::string& name) {
  const Block block = Block::create(model, {});
  names[block] = name;
  return block;
}

Block Scene::createDeadBlock(const std::string& name) {
  const Block block = createBlock(name);
  block->destroy();
  return block;
}

// `block` must have a name already, or at() throws; a destroyed block keeps its entry in the map.
Block Scene::createProxy(const Block& block, bool namingItsModel) {
  const auto proxy = model->createProxy<Block>(block->getPersistentProxyId(namingItsModel));
  names[proxy] = '?' + names.at(block);
  return proxy;
}

std::string Scene::contentsOf(const ReferenceCollection& collection) const {
  std::vector<ModelElement> elements = collection.getAllValuesAndProxies();
  if (!collection.getGenericInterface()->isSequenceInterface()) {
    // '?' sorts before the letters, so proxies come first, as in "?c ?x a b".
    std::ranges::sort(elements, {}, [&](const ModelElement& element) { return names.at(element); });
  }
  return namesOf(elements);
}

std::string Scene::namesOf(const std::vector<ModelElement>& elements) const {
  std::string text;
  for (const ModelElement& element : elements) {
    text.append(text.empty() ? "" : " ").append(names.at(element));
  }
  return text;
}

std::string Scene::blocksThat(const std::function<bool(const Block&)>& test) const {
  std::vector<ModelElement> passing;
  std::ranges::copy_if(std::array{a, b, c, d}, std::back_inserter(passing), test);
  return namesOf(passing);
}

std::string Scene::attachedTo(const ModelElement::Impl* owner) const {
  return blocksThat([&](const Block& block) {
    return block->getTask().get() == owner || block->getContainer().get() == owner;
  });
}

std::size_t editAfterEveryFailure(const AbstractOwnedCollection& collection,
                                  const std::function<std::string()>& describe,
                                  const std::function<void()>& edit) {
  // The model is reached through the owner, so the collection must have one.
  const Model model = collection.getOwner()->getModel();
  const auto state = [&] { return describe() + '\n' + stateOf(model); };
  const std::string before = state();

  std::size_t notices = 0;
  {
    const Transaction abandoned = model->beginTransaction(false);
    model->setObserver([&](const ChangeNotice& notice) {
      if (notice.property == collection.getCollectionProperty()) ++notices;
    });
    edit();
    // Taken off before the transaction ends, so that nothing reported during the undoing is
    // counted.
    model->setObserver(nullptr);
  }
  EXPECT_EQ(state(), before) << "after an abandoned transaction";
  {
    const AbstractOwnedCollection::Operation uncommitted(collection);
    edit();
  }
  EXPECT_EQ(state(), before) << "after an uncommitted bracket";
  // An edit with one notice is refused at 0 and stands at 1, which ends the loop. With the two
  // runs above, it has then run four times.
  for (std::size_t allowed = 0; failsAtNotice(model, allowed, edit); ++allowed) {
    EXPECT_EQ(state(), before) << "after refusing notice " << allowed;
  }
  return notices;
}

}  // namespace support
