// Sequences of edits that the random tests meet only once in thousands of seeds.

#include <gmock/gmock.h>

#include "support/model_state.hpp"
#include "support/sample.hpp"

namespace whole {
namespace {

using namespace vnmulticore;
using namespace wz::zero;
using support::linksAgree;
using support::proxyFor;
using support::record;

class RareSequences : public testing::Test {
 protected:
  const Model model = Model::create();
  const Model farModel = Model::create();
  const MulticoreConfig config = MulticoreConfig::create(model, {});
  const Task task = Task::create(model, {});
  const Block block = Block::create(model, {});
  const Block farBlock = Block::create(farModel, {});
};

// Each pass revives the block with the first change set and then takes that revival back. The cost
// of 5 set in the first pass must not survive, so the block has to read 0 whenever `destroyed` is
// undone again.
TEST_F(RareSequences, AnUndoThatIsUndoneAndRepeatedForgetsTheEditsInBetween) {
  Transaction destruction = model->beginTransaction(true);
  block->destroy();
  const ChangeSet destroyed = destruction.commit();
  for (const bool destroysAgain : {false, true}) {
    Transaction revival = model->beginTransaction(true);
    destroyed.undo();
    EXPECT_EQ(block->getCost(), 0U);
    block->setCost(5);
    // In the second pass the recording ends with the block destroyed, so undoing it passes from
    // destroyed through alive back to destroyed.
    if (destroysAgain) block->destroy();
    revival.commit().undo();
    EXPECT_FALSE(block);
  }
  destroyed.undo();
  EXPECT_EQ(block->getCost(), 0U);
}

TEST_F(RareSequences, AProxyWhoseCreationWasAbandonedIsRedoneAsAProxy) {
  const ChangeSet standing = record(model, [&] { block->setCost(1); });
  ChangeSet redo;
  {
    const Transaction attempt = model->beginTransaction(false);
    const ChangeSet changes = record(model, [&] { block->setTask(proxyFor(task, model)); });
    // Recording the undo gives a change set whose own undo repeats the call to `setTask`. It has
    // to outlast the uncommitted attempt, hence the declaration outside the scope.
    redo = record(model, [&] { changes.undo(); });
  }
  redo.undo();
  EXPECT_TRUE(block->getTask()->isProxy());
}

TEST_F(RareSequences, AProxyDoesNotResolveToABlockThatTheTaskListsAlready) {
  auto& blocks = task->getBlocksMutable();
  blocks.add(proxyFor(block, model));
  blocks.add(block);
  // The proxy was added first, so this takes out the proxy and the block itself must stay.
  blocks.erase(blocks.begin());
  EXPECT_THAT(task->getBlocks(), testing::ElementsAre(block));
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(RareSequences, ABlockThatReplacesItsOwnProxyGetsTheContainer) {
  // Another configuration contains the block first, so the replacement below has to move it as
  // well as fill the place.
  MulticoreConfig::create(model, {})->getBlocksMutable().add(block);
  config->getBlocksMutable().add(proxyFor(block, model));
  config->getBlocksMutable()[0] = block;
  EXPECT_TRUE(block->getContainer() == config);
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(RareSequences, UndoLeavesNoHalfOfALinkThatWasResolvedAfterTheCommit) {
  for (const Block& member : {block, farBlock}) {
    // Added before the transaction begins, so the undo leaves the entry in place; one from each
    // pass makes the two counted at the end.
    task->getBlocksMutable().add(proxyFor(member, model));
    Transaction transaction = member->getModel()->beginTransaction(true);
    member->setTask(proxyFor(task, member->getModel()));
    const ChangeSet changes = transaction.commit();
    ASSERT_TRUE(member->getTask() == task);
    changes.undo();
    EXPECT_FALSE(member->hasTask());
    EXPECT_TRUE(linksAgree(model));
  }
  EXPECT_EQ(task->getBlocks().size(), 2U);
}

}  // namespace
}  // namespace whole
