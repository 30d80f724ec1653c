// Proxies, and links between models.

#include <gmock/gmock.h>

#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/sample.hpp"

namespace {

using namespace support;
using namespace vnmulticore;
using namespace wz::zero;
using testing::ElementsAre;
using testing::IsEmpty;

struct Proxies : testing::Test, Sample {
  // No element bears this identifier until a test creates one, so a proxy for it starts out
  // unresolved.
  const boost::uuids::uuid uuid = newUuid();
};

// Making a proxy sends no notice, and an ordinary lookup passes over it; it has to be asked for
// explicitly.
TEST_F(Proxies, AreMadeQuietlyAndStayOutOfSight) {
  const ProxyId id = a->getPersistentProxyId(true);
  NoticeLog log(model);
  const auto proxy = model->createProxy<Block>(id);

  EXPECT_THAT(log.take(), IsEmpty());
  EXPECT_TRUE(proxy->isProxy());
  EXPECT_TRUE(proxy->getProxyId() == id);
  EXPECT_TRUE(proxy->getPersistentProxyId(false) == id);
  EXPECT_FALSE(a->getProxyId());
  EXPECT_FALSE(model->findElement(proxy->getUuid()));
  EXPECT_EQ(model->findElement(proxy->getUuid(), FindElementBehavior::IncludeProxies), proxy);
}

TEST_F(Proxies, ResolveSilentlyOnceTheElementExists) {
  const auto proxy = proxyFor<Region>(uuid, model);
  slow->setRegion(proxy);
  // Nothing has the identifier yet, so the read returns the proxy itself.
  EXPECT_EQ(slow->getRegion(), proxy);

  const auto element = Region::create(model, uuid);
  NoticeLog log(model);
  // Asking whether there is a region does not resolve it, which is why the stored value is checked
  // before the first read.
  EXPECT_TRUE(slow->hasRegion());
  EXPECT_EQ(stored(slow, u"region"), proxy);
  // This read swaps the proxy for the element in the field, without a notice.
  EXPECT_EQ(slow->getRegion(), element);
  EXPECT_EQ(stored(slow, u"region"), element);
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(Proxies, ResolveOnlyToALiveElementOfTheirClassInTheModelThatTheyName) {
  const Sample other;
  other.c->destroy();
  // Builds a proxy and returns the element it resolves to, or an empty handle if it stays a proxy.
  // With no home given, the proxy refers to its own model.
  const auto resolve = [&](std::u16string element, boost::optional<std::u16string> home) {
    const auto proxy = model->createProxy<Block>({{u"vnmulticore.Block", element}, home});
    const ModelElement resolved = model->resolveProxy(nullptr, proxy);
    return resolved == proxy ? ModelElement() : resolved;
  };
  const std::u16string otherModel = formatUuid(other.model->getUuid());

  EXPECT_EQ(resolve(a->identifier(), boost::none), a);
  EXPECT_EQ(resolve(other.a->identifier(), otherModel), other.a);
  // The element exists, but in the other model, which the proxy does not name.
  EXPECT_EQ(resolve(other.a->identifier(), boost::none), ModelElement());
  EXPECT_EQ(resolve(a->identifier(), otherModel), ModelElement());
  // No model has this identifier.
  EXPECT_EQ(resolve(a->identifier(), formatUuid(uuid)), ModelElement());
  EXPECT_EQ(resolve(other.c->identifier(), otherModel), ModelElement());
  // The identifier belongs to a task and the proxy is for a block.
  EXPECT_EQ(resolve(fast->identifier(), boost::none), ModelElement());
  // Malformed text for the element or for the model leaves the proxy unresolved and raises
  // nothing.
  EXPECT_EQ(resolve(u"no identifier", boost::none), ModelElement());
  EXPECT_EQ(resolve(a->identifier(), std::u16string(u"\xD800")), ModelElement());
}

TEST_F(Proxies, InATwoWayEndResolveOnlyIfTheFarEndAgrees) {
  const auto block = make<Block>();
  const Task proxy = proxyFor(slow, model);
  block->setTask(proxy);
  // The task does not list the block yet, so the link is one-sided and the proxy stays.
  EXPECT_EQ(block->getTask(), proxy);
  EXPECT_THAT(slow->getBlocks(), ElementsAre(c));

  slow->getBlocksMutable().add(proxyFor(block, model));
  // Now both ends name each other. This single read resolves both, so the far list below already
  // holds the real block.
  EXPECT_EQ(block->getTask(), slow);
  EXPECT_THAT(slow->getBlocks().getAllValuesAndProxies(), ElementsAre(c, block));
}

TEST_F(Proxies, GiveTheirSlotToTheElementThatLinksItself) {
  auto& blocks = slow->getBlocksMutable();
  blocks.insert(blocks.begin(), proxyFor(a, model));
  // The proxy at the front stands for a, so a takes its place instead of being appended, which
  // would give the order c, a.
  a->setTask(slow);
  EXPECT_THAT(blocks.getAllValuesAndProxies(), ElementsAre(a, c));
}

TEST_F(Proxies, InAContainmentResolveOnlyToWhatHasNoOtherContainer) {
  const Model other = Model::create();
  const auto second = make<MulticoreConfig>();
  const auto loose = make<Block>();
  // Kept in variables because the check below expects these same two proxies, still unresolved.
  const Block taken = proxyFor(a, model);
  const Block foreign = proxyFor(Block::create(other, {}), model);
  for (const Block& proxy : {proxyFor(loose, model), taken, foreign}) {
    second->getBlocksMutable().add(proxy);
  }
  second->setConstraint(proxyFor(constraints, model));

  // Only the first resolves: the second stands for a block that config contains, and the third for
  // one in another model.
  EXPECT_THAT(second->getBlocks(), ElementsAre(loose, taken, foreign));
  EXPECT_TRUE(second->getConstraint()->isProxy());
  // Releases the constraints, which now have no container, so the next read can resolve the proxy.
  config->setConstraint({});
  EXPECT_EQ(second->getConstraint(), constraints);
  // The resolved block and constraints have moved into their container and left the top level.
  EXPECT_THAT(model->getTopLevelElements(), ElementsAre(config, second));
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(Proxies, ReturnWhenTheCreationThatTheyResolvedToIsTakenBack) {
  const auto proxy = proxyFor<Block>(uuid, model);
  node->setBlock(proxy);
  slow->getBlocksMutable().add(proxy);
  const std::string before = stateOf(model);
  // Sets the task as well, so that both ends agree and the list entry of slow can resolve.
  const auto create = [&] { Block::create(model, uuid)->setTask(proxyFor(slow, model)); };
  // Resolves the one-way reference and the list entry by reading them, whether or not a
  // transaction is open.
  const auto read = [&] {
    EXPECT_EQ(node->getBlock(), model->findElement(uuid));
    EXPECT_EQ(slow->getBlocks()[1], model->findElement(uuid));
  };
  {
    const Transaction attempt = model->beginTransaction(false);
    create();
    read();
  }
  EXPECT_EQ(stateOf(model), before);

  Transaction edit = model->beginTransaction(true);
  create();
  const ChangeSet changes = edit.commit();
  // The read comes after the commit, so the recording knows nothing of the resolved proxies, and
  // the undo must still bring them back.
  read();
  changes.undo();
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Proxies, AreChosenForAnUndoByWhatTheyResolveTo) {
  // The same identifier as the next line in capitals, so comparing the texts would find no match.
  const std::u16string id = u"ABCDEF00-0000-0000-0000-000000000000";
  const auto lowerCase = *parseUuid("abcdef00-0000-0000-0000-000000000000");
  // A decoy with the same identifier that names another model. The undo must not pick it for the
  // reference.
  model->createProxy<Block>({{u"", formatUuid(lowerCase)}, formatUuid(newUuid())});
  const auto proxy = model->createProxy<Block>({{u"", id}, boost::none});
  node->setBlock(proxy);

  Transaction edit = model->beginTransaction(true);
  const auto block = Block::create(model, lowerCase);
  const ChangeSet changes = edit.commit();
  EXPECT_EQ(node->getBlock(), block);
  changes.undo();
  EXPECT_EQ(node->getBlock(), proxy);
}

TEST_F(Proxies, ReturnToAContainmentWhenItsResolutionIsUndone) {
  const auto second = make<MulticoreConfig>();
  const auto task = make<Task>();
  second->getTasksMutable().add(proxyFor(task, model));
  const std::string before = stateOf(model);

  Transaction edit = model->beginTransaction(true);
  // Inside the recording, this read moves the task from the top level into its container. The undo
  // returns it and puts the proxy back.
  EXPECT_THAT(second->getTasks(), ElementsAre(task));
  edit.commit().undo();
  EXPECT_EQ(stateOf(model), before);
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(Proxies, ThatAReadHasResolvedNeitherBarNorSpoilAnUndo) {
  const auto second = make<MulticoreConfig>();
  second->getBlocksMutable().add(proxyFor(make<Block>(), model));
  const std::string before = stateOf(model);
  const ChangeSet loading =
      record(model, [&] { second->setConstraint(proxyFor(make<Constraints>(), model)); });
  // Resolves the constraint after its recording has ended.
  EXPECT_EQ(second->getConstraint()->getContainer(), second);
  const std::string between = stateOf(model);
  const ChangeSet naming = record(model, [&] { second->setModelName(u"x"); });
  // A read in a recording of its own, made after naming. It does not count as a later change that
  // would bar the undo.
  record(model, [&] { EXPECT_EQ(second->getBlocks()[0]->getContainer(), second); });

  const ChangeSet redo = record(model, [&] { naming.undo(); });
  // The block was still a proxy when this state was taken, so the undo has also turned the
  // resolved entry back.
  EXPECT_EQ(stateOf(model), between);
  // Undoing the undo restores the name, after which the same change set can be undone again.
  redo.undo();
  naming.undo();
  loading.undo();
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Proxies, AreTakenBackAndForgottenInAnyNumber) {
  auto& blocks = make<MulticoreConfig>()->getBlocksMutable();
  for (int count = 0; count < 20'000; ++count) blocks.add(proxyFor(make<Block>(), model));
  const ChangeSet changes = record(model, [&] { a->setCost(1); });
  // Resolves 20,000 entries after the recording has ended. The undo turns them back into proxies,
  // and the last entry is checked as a sample.
  blocks.resolveAll();
  changes.undo();
  EXPECT_TRUE(blocks.getAllValuesAndProxies().back()->isProxy());
}

// Links between models ----------------------------------------------------------------------------

struct LinkedModels : testing::Test, Sample {
  // Joins both states, so one comparison notices a change in either model.
  std::string states() const { return stateOf(model) + stateOf(other.model); }

  Sample other;
};

TEST_F(LinkedModels, TwoWayEndsBecomeProxiesWhenAModelGoesAndResolveWhenItReturns) {
  b->setTask(other.fast);
  auto& blocks = region->getBlocksMutable();
  // Placed at index 1, giving c, other.a, b, a. The position must outlast both the loss and the
  // return of the model.
  blocks.insert(blocks.begin() + 1, other.a);
  node->setBlock(other.a);
  const auto modelUuid = other.model->getUuid();
  // The identifiers are noted while the model exists, to compare with the proxies that replace its
  // elements.
  const ProxyId taskId = other.fast->getPersistentProxyId(true);
  const ProxyId blockId = other.a->getPersistentProxyId(true);

  other.model = {};
  EXPECT_TRUE(b->getTask()->getProxyId() == taskId);
  ASSERT_EQ(blocks.size(), 4);
  EXPECT_TRUE(blocks[1]->getProxyId() == blockId);
  // A one-way reference into the lost model becomes empty, whereas the two-way ends above turn
  // into proxies.
  EXPECT_EQ(node->getBlock(), Block());
  EXPECT_EQ(stored(node, u"block"), Block());

  // The new model has the old identifier, so the proxies can find it.
  const Model again = Model::create(modelUuid);
  const auto task = Task::create(again, other.fast->getUuid());
  const auto block = Block::create(again, other.a->getUuid());
  // The far ends must name their partners again, because a two-way proxy resolves only if both
  // sides agree.
  task->getBlocksMutable().add(proxyFor(b, again));
  block->setRegion(region);
  EXPECT_EQ(b->getTask(), task);
  EXPECT_THAT(blocks, ElementsAre(c, block, b, a));
  EXPECT_TRUE(linksAgree(model));
  EXPECT_TRUE(linksAgree(again));
}

TEST_F(LinkedModels, AListGetsAProxyForEachElementOfTheModelThatGoesAndNoOther) {
  const Sample third;
  // The list is now c, other.b, third.a, other.a, other.c, mixing the model that goes with two
  // that stay.
  for (const Block& block : {other.b, third.a, other.a, other.c}) block->setTask(slow);
  other.model = {};

  const auto& blocks = slow->getBlocks();
  ASSERT_THAT(blocks, ElementsAre(c, testing::_, third.a, testing::_, testing::_));
  EXPECT_TRUE(blocks[1]->getProxyId() == other.b->getPersistentProxyId(true));
  EXPECT_TRUE(blocks[3]->getProxyId() == other.a->getPersistentProxyId(true));
  EXPECT_TRUE(blocks[4]->getProxyId() == other.c->getPersistentProxyId(true));
}

TEST_F(LinkedModels, AnObserverCannotKeepAnEndFromBecomingAProxy) {
  a->setTask(other.fast);
  other.a->setTask(slow);
  int notices = 0;
  // Throws at every notice. The links must become proxies all the same.
  model->setObserver([&](const ChangeNotice&) { throw ++notices; });

  other.model = {};
  EXPECT_GT(notices, 0);
  EXPECT_TRUE(stored(a, u"task")->isProxy());
  EXPECT_TRUE(slow->getBlocks()[1]->isProxy());
}

TEST_F(LinkedModels, NeitherAbandoningNorUndoBringsBackAModelThatHasGone) {
  other.a->setRegion(region);
  auto& blocks = region->getBlocksMutable();
  Transaction edit = model->beginTransaction(true);
  // Recorded before the loss: the list shrinks from c, b, a, other.a to c, a, other.a.
  b->setRegion({});
  const ChangeSet changes = edit.commit();
  {
    const Transaction attempt = model->beginTransaction(false);
    blocks.erase(blocks.begin(), blocks.begin() + 2);
    // When the transaction is abandoned, the two erased blocks return, but the entry of the lost
    // model returns as a proxy.
    other.model = {};
  }
  // The list has changed since the recording, because one of its entries is now a proxy.
  EXPECT_THAT([&] { changes.undo(); }, Raises("LaterChangeStands"));
  ASSERT_THAT(blocks, ElementsAre(c, a, testing::_));
  EXPECT_TRUE(blocks[2]->isProxy());
}

TEST_F(LinkedModels, AModelLastsUntilTheTransactionThatChangedItEnds) {
  a->setTask(other.fast);
  {
    const Transaction attempt = model->beginTransaction(false);
    a->setTask(slow);
    // The open transaction has changed the far task's list and may have to restore it, so the
    // model stays until the block ends.
    other.model = {};
    EXPECT_TRUE(other.fast);
  }
  EXPECT_FALSE(other.fast);
  // The transaction first restored the link to other.fast, and the loss of the model then made it
  // a proxy.
  EXPECT_TRUE(a->getTask()->isProxy());
}

TEST_F(LinkedModels, AOneWayReferenceIsForgottenOnlyWhenTheDestructionStands) {
  slow->setRegion(other.region);
  {
    const Transaction attempt = other.model->beginTransaction(false);
    other.region->destroy();
    // The reference reads as empty during the transaction, yet it is not erased, so it works again
    // once the destruction is taken back.
    EXPECT_EQ(slow->getRegion(), Region());
  }
  EXPECT_EQ(slow->getRegion(), other.region);

  other.region->destroy();
  NoticeLog log(model);
  slow->setRegion({});
  EXPECT_EQ(stored(slow, u"region"), Region());
  // After the final destruction the reference is already empty, so clearing it changes nothing and
  // sends no notice.
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(LinkedModels, ATransactionOnEitherModelCoversBothEnds) {
  c->setRegion(other.region);
  const std::string before = states();
  const std::function<void()> edits[] = {
      [&] { a->setTask(other.fast); },
      [&] { c->setRegion({}); },
      [&] { slow->getBlocksMutable().add(other.a); },
      [&] { slow->getBlocksMutable()[0] = other.a; },
      [&] { other.region->getBlocksMutable().genericRemove(c); },
  };
  // Runs five edits for either model as home, each once abandoned and once recorded and undone.
  // The state returns every time, so every round starts from the same links.
  for (const auto& edit : edits) {
    for (const Model& home : {model, other.model}) {
      {
        const Transaction attempt = home->beginTransaction(false);
        edit();
        EXPECT_TRUE(linksAgree(model));
        EXPECT_TRUE(linksAgree(other.model));
      }
      EXPECT_EQ(states(), before);

      Transaction recorded = home->beginTransaction(true);
      edit();
      recorded.commit().undo();
      EXPECT_EQ(states(), before);
    }
  }
}

TEST_F(LinkedModels, ATransactionCoversTheFarEndThatAReadResolves) {
  const auto uuid = newUuid();
  // One identifier serves two proxies in the other model, one for a block and one for a region.
  // The element is created as a block first and, after that is taken back, as a region.
  const ProxyId id{{u"", formatUuid(uuid)}, formatUuid(model->getUuid())};
  other.slow->getBlocksMutable().add(other.model->createProxy<Block>(id));
  other.a->setRegion(other.model->createProxy<Region>(id));
  const std::string before = states();
  {
    const Transaction attempt = model->beginTransaction(false);
    const auto block = Block::create(model, uuid);
    block->setTask(proxyFor(other.slow, model));
    // The read resolves the entry in the other model's list too, and that must be taken back
    // although the transaction was begun on this model.
    EXPECT_EQ(block->getTask(), other.slow);
  }
  EXPECT_EQ(states(), before);
  {
    const Transaction attempt = model->beginTransaction(false);
    const auto group = Region::create(model, uuid);
    group->getBlocksMutable().add(proxyFor(other.a, model));
    EXPECT_THAT(group->getBlocks(), ElementsAre(other.a));
  }
  EXPECT_EQ(states(), before);
}

TEST_F(LinkedModels, ShareTheirTransactionsFromTheLinkUntilNoneIsOpen) {
  {
    const Transaction attempt = model->beginTransaction(false);
    // Made before the link, so the transaction does not cover it and the cost stays 1.
    other.a->setCost(1);
    a->setTask(other.fast);
    // Made after the link, so it is taken back with the rest.
    other.b->setCost(2);
  }
  EXPECT_EQ(other.a->getCost(), 1);
  EXPECT_EQ(other.b->getCost(), 0);

  // This link is made while no transaction is open. It does not join the models for the next
  // transaction, so the cost of 2 stands.
  a->setTask(other.fast);
  {
    const Transaction attempt = model->beginTransaction(false);
    other.b->setCost(2);
  }
  EXPECT_EQ(other.b->getCost(), 2);
}

TEST_F(LinkedModels, OpenTransactionsOnBothNestInTheOrderInWhichTheyBegan) {
  const Sample third;
  const std::string before = states() + stateOf(third.model);
  std::optional<Transaction> first(model->beginTransaction(false));
  std::optional<Transaction> second(other.model->beginTransaction(false));
  // Made on the first model before any link, so it belongs to the first transaction even though
  // the second is already open.
  a->setCost(1);
  other.a->setTask(third.fast);
  b->setTask(other.fast);

  // Abandons the second transaction, which takes back both links but not the cost of a.
  second.reset();
  EXPECT_EQ(a->getCost(), 1);
  a->setCost(0);
  EXPECT_EQ(states() + stateOf(third.model), before);

  second.emplace(other.model->beginTransaction(false));
  other.b->destroy();
  // Committing the inner transaction does not make the destruction final; abandoning the outer one
  // still takes it back.
  second->commit();
  first.reset();
  EXPECT_EQ(states() + stateOf(third.model), before);
}

TEST_F(LinkedModels, UndoIsRefusedWhileALaterChangeStandsInEither) {
  Transaction edit = model->beginTransaction(true);
  a->setTask(other.fast);
  const ChangeSet link = edit.commit();
  Transaction later = other.model->beginTransaction(true);
  // Touches the far end of the recorded link, so it has to be undone first.
  other.a->setTask({});
  const ChangeSet changes = later.commit();

  EXPECT_THAT([&] { link.undo(); }, Raises("LaterChangeStands"));
  changes.undo();
  link.undo();
  EXPECT_THAT(other.fast->getBlocks(), ElementsAre(other.a, other.b));
}

TEST_F(LinkedModels, NestedRecordingsOfBothModelsEachSeeAWholeLink) {
  const std::function<void()> edits[] = {
      [&] { other.a->setTask(slow); },
      [&] { other.fast->getBlocksMutable().add(c); },
  };
  const std::string before = states();
  for (const auto& edit : edits) {
    Transaction outer = model->beginTransaction(true);
    Transaction inner = other.model->beginTransaction(true);
    edit();
    inner.commit();
    // The outer recording contains both ends of the link, although the edit ran inside a recording
    // of the other model.
    outer.commit().undo();
    EXPECT_EQ(states(), before);
  }
}

TEST_F(LinkedModels, UndoIsRefusedIfTheRecordingHasMissedNestedChanges) {
  Transaction outer = model->beginTransaction(true);
  Transaction inner = other.model->beginTransaction(true);
  const std::string before = states();
  // Precedes the link, so the outer recording does not see it, while the one on the other model
  // does.
  other.a->setCost(1);
  other.a->setTask(slow);
  const ChangeSet complete = inner.commit();
  const ChangeSet incomplete = outer.commit();

  // The outer recording joined the other model only when the link was made. It lacks the cost
  // change and refuses rather than undoing half.
  EXPECT_THAT([&] { incomplete.undo(); }, Raises("NotRecorded"));
  complete.undo();
  EXPECT_EQ(states(), before);
}

TEST_F(LinkedModels, TakingTheProxysPlaceAtTheFarEndIsAnEditThere) {
  const ChangeSet listing =
      record(model, [&] { slow->getBlocksMutable().add(proxyFor(other.a, model)); });
  // Replaces the proxy in the list of slow. Unlike a resolution by reading, this is a change and
  // bars the undo.
  other.a->setTask(slow);
  EXPECT_THAT([&] { listing.undo(); }, Raises("LaterChangeStands"));

  const ChangeSet naming = record(model, [&] { a->setTask(proxyFor(other.slow, model)); });
  // The same from the other side: listing a replaces the proxy that a holds as its task.
  other.slow->getBlocksMutable().add(a);
  EXPECT_THAT([&] { naming.undo(); }, Raises("LaterChangeStands"));
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(LinkedModels, AnAbandonedUndoBringsBackNothingOfAModelThatHasGone) {
  other.a->setTask(slow);
  const ChangeSet changes = record(model, [&] { a->setTask(slow); });
  {
    const Transaction attempt = model->beginTransaction(false);
    // Takes a out of the list, and abandoning the transaction puts it back. The entry of the lost
    // model returns as a proxy between c and a.
    changes.undo();
    other.model = {};
  }
  ASSERT_THAT(slow->getBlocks(), ElementsAre(c, testing::_, a));
  EXPECT_TRUE(slow->getBlocks()[1]->getProxyId() == other.a->getPersistentProxyId(true));
}

TEST_F(LinkedModels, ALinkThatAReadHasResolvedBarsNoUndoInEitherModel) {
  linkByProxies(slow, other.a);
  const std::string before = states();
  const ChangeSet near = record(model, [&] { a->setCost(1); });
  const ChangeSet far = record(other.model, [&] { other.a->setCost(1); });
  // Resolves both ends after near and far were recorded. Neither undo is barred by it.
  ASSERT_EQ(other.a->getTask(), slow);
  const ChangeSet later = record(other.model, [&] { other.b->setCost(1); });

  // The two recordings of the other model are undone newest first, later before far.
  for (const ChangeSet& changes : {near, later, far}) {
    changes.undo();
    EXPECT_TRUE(linksAgree(model) && linksAgree(other.model));
  }
  EXPECT_EQ(states(), before);
}

TEST_F(LinkedModels, UndoIsRefusedIfTheFarEndOfAResolvedLinkIsGone) {
  slow->getBlocksMutable().add(proxyFor(other.a, model));
  const ChangeSet far = record(other.model, [&] { other.a->setTask(proxyFor(slow, other.model)); });
  ASSERT_EQ(other.a->getTask(), slow);
  // Recorded while slow lists the resolved block of the other model.
  const ChangeSet near = record(model, [&] { a->setTask(slow); });
  // Removes the far end of that link, so the list that near was recorded against no longer exists.
  far.undo();

  const std::string before = states();
  EXPECT_THAT([&] { near.undo(); }, Raises("LaterChangeStands"));
  EXPECT_EQ(states(), before);
}

TEST_F(LinkedModels, AReferenceIsClearedEvenWhileItReadsAsEmpty) {
  node->setBlock(other.a);
  {
    const Transaction attempt = other.model->beginTransaction(false);
    other.a->destroy();
    // The reference already reads as empty because its block is destroyed, but it must still be
    // cleared. Otherwise it would return when the destruction is taken back.
    node->setBlock({});
  }
  EXPECT_FALSE(node->hasBlock());
}

// Observers of linked models ----------------------------------------------------------------------

using LinkedObservers = LinkedModels;

TEST_F(LinkedObservers, CannotEditAModelThatTheChangeSpansFromItsFirstNoticeOn) {
  const Sample third;
  const Sample unrelated;
  other.a->setTask(slow);
  other.b->setTask(third.fast);
  auto& blocks = slow->getBlocksMutable();
  const ChangeSet link = record(model, [&] { a->setRegion(other.region); });
  // Pairs each change with a block of another model that it reaches. Taking other.b away from
  // third.fast, for example, also changes the third model.
  const std::pair<std::function<void()>, Block> changesAndWhatTheySpan[] = {
      {[&] { blocks.erase(blocks.begin() + 1); }, other.c},
      {[&] { blocks[0] = other.c; }, other.c},
      {[&] { blocks.add(other.b); }, third.c},
      {[&] { other.b->setTask(slow); }, third.c},
      {[&] { config->destroy(); }, other.c},
      {[&] { link.undo(); }, other.c},
  };
  for (const auto& [change, spanned] : changesAndWhatTheySpan) {
    // Abandoned at the end of each round, so every change meets the same links.
    const Transaction attempt = model->beginTransaction(false);
    const std::uint64_t noticesBefore = unrelated.a->getCost();
    const auto observer = [&, &spanned = spanned](const ChangeNotice&) {
      EXPECT_THAT([&] { spanned->setCost(1); }, Raises("ChangeDuringNotice"));
      // The block edited here is unrelated, but its new task belongs to a spanned model and would
      // have to list it, so this is refused too.
      EXPECT_THAT([&] { unrelated.a->setTask(spanned->getTask()); }, Raises("ChangeDuringNotice"));
      // Editing the unrelated model is allowed, and its cost serves as a counter of notices.
      unrelated.a->setCost(unrelated.a->getCost() + 1);
    };
    for (const Model& each : {model, other.model}) each->setObserver(observer);
    change();
    for (const Model& each : {model, other.model}) each->setObserver(nullptr);
    // Without this check, a change that sent no notice would pass with the observer's expectations
    // never run.
    EXPECT_GT(unrelated.a->getCost(), noticesBefore);
  }
}

TEST_F(LinkedObservers, CannotEditAModelThatIsGoing) {
  other.a->setTask(slow);
  model->setObserver([&](const ChangeNotice&) {
    // The notice comes while the link to the departing model is being replaced, and that model
    // accepts no edits by then.
    EXPECT_THAT([&] { other.b->destroy(); }, Raises("ChangeDuringNotice"));
  });
  other.model = {};
  EXPECT_TRUE(slow->getBlocks()[1]->isProxy());
}

TEST_F(LinkedObservers, StoreNothingThatTheyRead) {
  linkByProxies(slow, other.a);
  other.node->setBlock(proxyFor(b, other.model));
  model->setObserver([&](const ChangeNotice&) {
    // During a notice a read may resolve a proxy for its answer but must leave the stored proxy in
    // place.
    const std::string before = states();
    slow->getBlocks().getAllValues();
    other.a->getTask();
    other.node->getBlock();
    EXPECT_EQ(states(), before);
  });
  // The block is already listed as a proxy here, so this change and its notice meet links that are
  // still unresolved.
  slow->getBlocksMutable().insert(slow->getBlocks().end(), other.a);
  b->setCost(1);
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(LinkedObservers, EditAnUnrelatedModelAsAnyCallerDoes) {
  linkByProxies(other.slow, other.a);
  // The two models are not linked, so this is an ordinary edit even during a notice. It also
  // removes the entry of other.a from the list of other.slow, where it stood as a proxy.
  model->setObserver([&](const ChangeNotice&) { other.a->setTask(other.fast); });
  a->setCost(1);
  EXPECT_THAT(other.slow->getBlocks().getAllValuesAndProxies(), ElementsAre(other.c));
}

}  // namespace
