// What the framework asks of an element: keeping links in step, and saving and restoring values.

#include <gmock/gmock.h>

#include <limits>

#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/sample.hpp"

namespace {

using namespace support;
using namespace vnmulticore;
using namespace wz::zero;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct Links : testing::Test, Sample {
  const meta::Property blockTask = propertyOf<Block>(u"task");
  const meta::Property taskBlocks = propertyOf<Task>(u"blocks");
  const meta::Property taskRegion = propertyOf<Task>(u"region");
};

TEST_F(Links, InverseAddLeavesTheOldFarEndAndDoesNotTellTheNewOne) {
  NoticeLog log(model);
  // The sample has a and b in fast and c in slow. Only a and its old task fast change here; slow
  // is assumed to know already and so still lists c alone.
  a->inverseAdd(slow, blockTask);
  EXPECT_THAT(log.take(), ElementsAre("Block.task", "Task.blocks"));
  EXPECT_EQ(a->getTask(), slow);
  EXPECT_THAT(fast->getBlocks(), ElementsAre(b));
  EXPECT_THAT(slow->getBlocks(), ElementsAre(c));

  slow->inverseAdd(b, taskBlocks);
  EXPECT_THAT(log.take(), ElementsAre("Task.blocks", "Task.blocks"));
  EXPECT_THAT(slow->getBlocks(), ElementsAre(c, b));
  EXPECT_EQ(b->getTask(), fast);
}

TEST_F(Links, InverseRemoveClearsASingleEndWithoutComparing) {
  NoticeLog log(model);
  // The task of a is fast, yet naming slow clears it all the same. A list does compare: c is not
  // in fast, so removing it there changes and announces nothing.
  a->inverseRemove(slow, blockTask);
  EXPECT_THAT(log.take(), ElementsAre("Block.task"));
  EXPECT_FALSE(a->hasTask());

  fast->inverseRemove(c, taskBlocks);
  EXPECT_THAT(log.take(), IsEmpty());
  fast->inverseRemove(b, taskBlocks);
  EXPECT_THAT(log.take(), ElementsAre("Task.blocks"));
  EXPECT_THAT(fast->getBlocks(), ElementsAre(a));
  EXPECT_EQ(b->getTask(), fast);
}

TEST_F(Links, InverseOperationsRefuseWhatIsNoEndOfTheElement) {
  const auto ports = propertyOf<CriticalPathNode>(u"ports");
  // Ports and cost hold no elements and so are no references, while Task.blocks is a reference
  // that a Region does not have; the two mistakes raise different errors.
  EXPECT_THAT([&] { node->inverseAdd(a, ports); }, Raises("NotAReference"));
  EXPECT_THAT([&] { a->inverseRemove(b, propertyOf<Block>(u"cost")); }, Raises("NotAReference"));
  EXPECT_THAT([&] { region->inverseAdd(a, taskBlocks); }, Raises("UnknownProperty"));
  EXPECT_THAT([&] { region->inverseRemove(a, taskBlocks); }, Raises("UnknownProperty"));
  EXPECT_THAT([&] { region->inverseContainsProxyTo(a, taskBlocks); }, Raises("UnknownProperty"));
}

TEST_F(Links, InverseContainsProxyToPutsTheElementInItsProxysPlace) {
  EXPECT_TRUE(a->inverseContainsProxyTo(fast, blockTask));
  EXPECT_FALSE(a->inverseContainsProxyTo(slow, blockTask));
  EXPECT_FALSE(
      config->inverseContainsProxyTo(constraints, propertyOf<MulticoreConfig>(u"constraint")));

  const auto unrelated = make<Region>();
  // Proxies now stand where region and a belong. A question about another element must leave them
  // alone; a question about the element itself answers yes and swaps it in, at the same place in
  // the list and without a notice.
  slow->setRegion(proxyFor(region, model));
  slow->getBlocksMutable().add(proxyFor(a, model));
  NoticeLog log(model);
  EXPECT_FALSE(slow->inverseContainsProxyTo(unrelated, taskRegion));
  EXPECT_FALSE(slow->inverseContainsProxyTo(b, taskBlocks));
  EXPECT_TRUE(stored(slow, u"region")->isProxy());
  EXPECT_TRUE(slow->inverseContainsProxyTo(region, taskRegion));
  EXPECT_TRUE(slow->inverseContainsProxyTo(a, taskBlocks));
  EXPECT_EQ(stored(slow, u"region"), region);
  EXPECT_THAT(slow->getBlocks().getAllValuesAndProxies(), ElementsAre(c, a));
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(Links, DisassociateIncomingLeavesFarEndsAndKeepsContents) {
  // References to and from the far ends go, but containment stays: path and node keep their
  // places, so config remains the only top-level element.
  for (const ModelElement& element : std::vector<ModelElement>{config, path, node, c, fast}) {
    element->disassociateIncoming();
  }
  EXPECT_FALSE(path->hasRegion() || node->hasBlock() || fast->hasRegion() || fast->hasBlocks());
  EXPECT_FALSE(slow->hasBlocks() || a->hasTask());
  EXPECT_THAT(region->getBlocks(), ElementsAre(b, a));
  EXPECT_THAT(model->getTopLevelElements(), ElementsAre(config));
  EXPECT_TRUE(linksAgree(model));
  EXPECT_THAT([&] { danglingProxy<Task>()->disassociateIncoming(); }, Raises("CannotModifyProxy"));
}

TEST_F(Links, BasicDisassociateAllDropsEveryReferenceAndTellsNoFarEnd) {
  fast->basicDisassociateAll();
  EXPECT_EQ(a->getTask(), fast);

  for (const ModelElement& element : model->getElements()) {
    element->basicDisassociateAll();
    for (const meta::Property& property : element->getMetaClass()->getProperties()) {
      // Once all references are dropped, a single attribute still has its value, and a list has
      // one only if it holds something. The only list of plain values is ports, and only node has
      // any.
      EXPECT_EQ(element->hasPropertyValue(property, Tag::PUBLIC_ACCESS),
                !handleCast<meta::Class>(property->getType()) &&
                    (!property->isMany() || element == node));
    }
  }
}

TEST_F(Links, ConversionTurnsOnlyTwoWayEndsInOtherModelsIntoProxies) {
  const Sample second;
  const Sample third;
  second.a->setRegion(region);
  third.a->setRegion(region);
  path->setRegion(second.region);
  c->setTask(second.slow);

  boost::optional<ProxyId> id;
  // No id is needed for b, whose links stay in its own model, nor for path, whose foreign
  // reference is one-way, nor with the false flag, where second.slow keeps c itself and not a
  // proxy.
  b->convertReferencesToProxies(true, id);
  path->convertReferencesToProxies(true, id);
  c->convertReferencesToProxies(false, id);
  EXPECT_FALSE(id);
  EXPECT_FALSE(b->hasTask() || b->hasRegion() || c->hasTask() || path->hasRegion());
  EXPECT_THAT(path->getNodes(), ElementsAre(node));
  EXPECT_THAT(second.slow->getBlocks().getAllValuesAndProxies(), ElementsAre(second.c, c));

  // Both foreign ends share the one id that is computed here, while a, in the same model, keeps
  // region itself.
  region->convertReferencesToProxies(true, id);
  EXPECT_TRUE(id == region->getPersistentProxyId(true));
  EXPECT_TRUE(stored(second.a, u"region")->getProxyId() == id);
  EXPECT_TRUE(stored(third.a, u"region")->getProxyId() == id);
  EXPECT_EQ(stored(a, u"region"), region);
  EXPECT_FALSE(region->hasBlocks());

  // An id that is already set is used as it stands instead of the element's own.
  const ProxyId chosen{{u"class", u"element"}, boost::none};
  id = chosen;
  a->setTask(third.slow);
  a->convertReferencesToProxies(true, id);
  EXPECT_TRUE(third.slow->getBlocks()[1]->getProxyId() == chosen);
}

TEST_F(Links, DestructionDropsListedProxiesButDestroysASingleOne) {
  const auto listed = danglingProxy<Task>();
  const auto single = danglingProxy<Constraints>();
  config->getTasksMutable().add(listed);
  config->setConstraint(single);
  const auto bare = make<MulticoreConfig>();

  NoticeLog log(model);
  config->destroy();
  // The single proxy is destroyed with its container and announced; the listed one is only dropped
  // and lives on. A configuration without a constraint gives no such notice.
  EXPECT_THAT(log.take(), Contains("MulticoreConfig.constraint"));
  EXPECT_TRUE(listed);
  EXPECT_FALSE(single || fast || config->hasTasks());
  bare->destroy();
  EXPECT_THAT(log.take(), testing::Not(Contains("MulticoreConfig.constraint")));
}

TEST_F(Links, InvalidationReportsEachCollection) {
  // The callback captures nothing, so the list has to be static, and it must be cleared because it
  // outlives a repeated run.
  static std::vector<const AbstractOwnedCollection*> reported;
  reported.clear();
  ElementImpl::m_callback = [](ElementImpl* owner, const AbstractOwnedCollection* list) noexcept {
    if (list->getOwner() == owner && owner->isAlive()) reported.push_back(list);
  };
  config->destroy();
  ElementImpl::m_callback = nullptr;
  EXPECT_THAT(reported, ElementsAre(&fast->getBlocks(), &slow->getBlocks(), &region->getBlocks(),
                                    &node->getPorts(), &path->getNodes(), &config->getTasks(),
                                    &config->getBlocks(), &config->getRegions(),
                                    &config->getCriticalPaths()));
}

// Storages ----------------------------------------------------------------------------------------

struct Storages : Links {
  // Stores one value and flags it by hand, because copying alone sets no flag and later steps act
  // only on flagged properties.
  static std::unique_ptr<ElementStorage> save(const ModelElement& element,
                                              std::u16string_view name) {
    const std::size_t index = element->getMetaClass()->getProperty(name)->getIndex();
    auto storage = element->createStorage();
    element->copyValue(storage.get(), index);
    EXPECT_FALSE(storage->isChanged(index));
    storage->setChanged(index, true);
    return storage;
  }

  // Whether the property counts as changed if `edit`, or nothing at all, has happened to it.
  static bool staysChanged(
      const ModelElement& element, std::u16string_view name,
      const std::function<void()>& edit = [] {}) {
    const auto storage = save(element, name);
    edit();
    // Clears the flag if the stored value equals the current one. Only one flag was set, so any()
    // speaks for this property alone.
    storage->revertUnchanged(element.get());
    return storage->getChangedFlags().any();
  }
};

TEST_F(Storages, CompareOnlyListsOfAtMostOneElement) {
  EXPECT_FALSE(staysChanged(make<Task>(), u"blocks"));
  EXPECT_FALSE(staysChanged(slow, u"blocks"));
  EXPECT_TRUE(staysChanged(fast, u"blocks"));
  // The edits build on each other: slow holds c, then a in its place, then nothing, then a again.
  EXPECT_TRUE(staysChanged(slow, u"blocks", [&] { slow->getBlocksMutable()[0] = a; }));
  EXPECT_TRUE(staysChanged(slow, u"blocks", [&] { a->setTask({}); }));
  EXPECT_TRUE(staysChanged(slow, u"blocks", [&] { a->setTask(slow); }));
  EXPECT_FALSE(staysChanged(make<CriticalPathNode>(), u"ports"));
  EXPECT_TRUE(staysChanged(node, u"ports"));
}

TEST_F(Storages, CompareReferencesAsStoredAndRealsByIeee) {
  EXPECT_FALSE(staysChanged(fast, u"region"));
  fast->setRegion(proxyFor(region, model));
  // Reading resolves the proxy, so the stored reference changes although the region meant is the
  // same.
  EXPECT_TRUE(staysChanged(fast, u"region", [&] { fast->getRegion(); }));
  region->setShare(std::numeric_limits<double>::quiet_NaN());
  // NaN is unequal even to itself, so this value can never be recognised as unchanged.
  EXPECT_TRUE(staysChanged(region, u"share"));
}

TEST_F(Storages, KeepTheEmptyListThatAnOldValueWasReadFrom) {
  const auto task = make<Task>();
  const auto storage = save(task, u"blocks");
  // Once the old list has been handed out, the flag survives the revert, although an empty list
  // that nobody asked for loses it.
  const auto* old = storage->getOldValue(taskBlocks, Tag::PUBLIC_ACCESS).getCollection();
  EXPECT_TRUE(old->empty());
  EXPECT_EQ(storage->getOldValue(taskBlocks, Tag::PUBLIC_ACCESS).getCollection(), old);
  storage->revertUnchanged(task.get());
  EXPECT_TRUE(storage->isChanged(taskBlocks->getIndex()));
}

TEST_F(Storages, GiveOldValuesAsTheyWereStored) {
  const Region proxy = proxyFor(region, model);
  fast->setRegion(proxy);
  const auto reference = save(fast, u"region");
  const auto list = save(fast, u"blocks");
  fast->destroy();

  EXPECT_EQ(reference->getOldValue(taskRegion, Tag::PUBLIC_ACCESS).getValue<Region>(), proxy);
  const auto& old = dynamic_cast<ElementSequence<Block>&>(
      *list->getOldValue(taskBlocks, Tag::PUBLIC_ACCESS).getCollection());
  EXPECT_THAT(old, ElementsAre(a, b));
  EXPECT_EQ(old.getOwner(), nullptr);
  EXPECT_EQ(old.getOpposite(), blockTask);
  // A Task property that was not saved gives an empty value, while one of another class is an
  // error.
  EXPECT_EQ(list->getOldValue(taskRegion, Tag::PUBLIC_ACCESS).getKind(), Value::kEmptyOptional);
  EXPECT_THAT([&] { list->getOldValue(blockTask, Tag::PUBLIC_ACCESS); }, Raises("UnknownProperty"));
}

TEST_F(Storages, RestoreOnlyWhatIsFlaggedAndTellNoFarEnd) {
  const auto storage = save(a, u"task");
  a->setTask(slow);
  a->setCost(1);
  NoticeLog log(model);
  a->copyStateFromStorage(storage.get());

  EXPECT_THAT(log.take(), IsEmpty());
  EXPECT_EQ(a->getTask(), fast);
  EXPECT_EQ(a->getCost(), 1);
  // Only the flagged end is put back: a names fast again but still stands in slow's list, so the
  // far ends have to be restored from storages of their own.
  EXPECT_THAT(fast->getBlocks(), ElementsAre(b));
  EXPECT_THAT(slow->getBlocks(), ElementsAre(c, a));
}

}  // namespace
