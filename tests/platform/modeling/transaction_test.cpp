// Transactions and undo within one model.

#include <gmock/gmock.h>

#include <cmath>

#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/sample.hpp"

namespace {

using namespace support;
using namespace vnmulticore;
using namespace wz::zero;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Every kind of edit, taken back in every way -----------------------------------------------------

struct Edit {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; all they touch has to
  // come in through the Sample.
  void (*apply)(const Sample&);
};

// Each entry must alter the state and send at least one notice, since the tests below check both.
// It must also be repeatable from the same start, because the refusal test runs it again after
// each rollback.
const Edit kEdits[] = {
    {"SetText", [](const Sample& s) { s.a->setPath(u"engine/fuel/filter"); }},
    {"MoveBlock", [](const Sample& s) { s.a->setTask(s.slow); }},
    {"ClearTwoWay", [](const Sample& s) { s.b->setRegion({}); }},
    {"SetOneWay", [](const Sample& s) { s.node->setBlock(s.c); }},
    {"AddPort", [](const Sample& s) { s.node->getPortsMutable().push_back(4); }},
    {"ClearPorts", [](const Sample& s) { s.node->getPortsMutable().clear(); }},
    {"TakeBlock", [](const Sample& s) { s.slow->getBlocksMutable().add(s.a); }},
    {"ReplaceSlot", [](const Sample& s) { s.slow->getBlocksMutable()[0] = s.a; }},
    {"ListTwice", [](const Sample& s) { s.config->getBlocksMutable().add(s.a); }},
    {"EraseRange",
     [](const Sample& s) {
       auto& blocks = s.region->getBlocksMutable();
       // Removes the first two entries in one call, so the region has to hold at least two blocks.
       blocks.erase(blocks.begin(), blocks.begin() + 2);
     }},
    {"Reorder",
     [](const Sample& s) {
       // Moves a block that is already listed to the front, so only the order differs. If it stood
       // first already, the edit would change nothing and fail the check for a changed state.
       s.region->getBlocksMutable().getGenericInterface()->genericEnsureAt(s.a, 0);
     }},
    {"Uncontain", [](const Sample& s) { s.config->getBlocksMutable().genericRemove(s.b); }},
    {"Create", [](const Sample& s) { s.make<Task>(); }},
    {"ReplaceContained",
     [](const Sample& s) { s.config->createIntoConstraint(Constraints::Builder(), {}); }},
    {"CreateWithLinks",
     [](const Sample& s) {
       const auto blocks = propertyOf<Task>(u"blocks");
       Task::Builder builder;
       // Both links are put into the builder, so the task is created with its blocks already set
       // rather than linked afterwards.
       builder.setOrAdd(blocks, Value::createElementValue(blocks, s.a));
       builder.setOrAdd(blocks, Value::createElementValue(blocks, s.c));
       s.config->createIntoTasks(builder, {});
     }},
    {"DestroyBlock", [](const Sample& s) { s.a->destroy(); }},
    {"DestroyRegion", [](const Sample& s) { s.region->destroy(); }},
    {"DestroyAll", [](const Sample& s) { s.config->destroy(); }},
    {"MoveToNewContainerAndReuseIdentifier",
     [](const Sample& s) {
       // Several steps need a transaction of their own: if the observer throws midway, leaving the
       // lambda uncommitted takes back the steps already done. Without it, a refused call would
       // leave a half-made edit behind.
       Transaction edit = s.model->beginTransaction(false);
       const auto second = s.make<MulticoreConfig>();
       second->setConstraint(s.constraints);
       second->getBlocksMutable().add(s.b);
       s.a->setCost(7);
       s.a->destroy();
       // The new task takes the identifier of the block destroyed one line earlier, so that order
       // matters. Taking the edit back has to remove the task and return the identifier to the
       // block.
       second->createIntoTasks(Task::Builder(), s.a->getUuid());
       edit.commit();
     }},
};

struct EveryEdit : testing::TestWithParam<Edit>, Sample {
  void apply() const { GetParam().apply(*this); }

  // The same handles must be alive again, not just elements that look the same.
  void expectAsBefore() const {
    EXPECT_EQ(stateOf(model), before);
    // Compares the handles themselves, in order, with those collected before the edit; equal text
    // from stateOf would not show that an element had been replaced by a twin.
    EXPECT_EQ(model->getElements(), elements);
    EXPECT_THAT(model->getTopLevelElements(), ElementsAre(config));
  }

  // Lets the observer refuse the first notice of `call`, then the second, until the call passes.
  void refuseEachNoticeOf(const std::function<void()>& call) const {
    // A type of its own, so that the catch below takes only the refusal and any other exception
    // still fails the test.
    struct Refusal {};
    const std::string start = stateOf(model);
    for (int allowed = 0;; ++allowed) {
      // The counter lives in the lambda and starts afresh each round. With allowed = 2 it goes 2,
      // 1, 0 and the third notice throws; it is then negative, so later notices pass. A call that
      // sends n notices therefore runs n + 1 times.
      model->setObserver([left = allowed](const ChangeNotice&) mutable {
        if (left-- == 0) throw Refusal();
      });
      try {
        call();
        // Passing in the very first round would mean that the call sent no notice at all, and
        // nothing had been tested.
        EXPECT_GT(allowed, 0);
        return model->setObserver(nullptr);
      } catch (const Refusal&) {
        ASSERT_EQ(stateOf(model), start) << "after " << allowed << " notices";
      }
    }
  }

  // Both members are initialized after the Sample base is built and before the test body runs, so
  // they hold the untouched sample.
  const std::string before = stateOf(model);
  const std::vector<ModelElement> elements = model->getElements();
};

// The edit's name becomes part of the test's name, so names in the table must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, EveryEdit, testing::ValuesIn(kEdits),
                         [](const auto& test) { return test.param.name; });

TEST_P(EveryEdit, IsTakenBackWithoutCommit) {
  {
    // Never committed, so the end of the scope takes the edit back.
    const Transaction attempt = model->beginTransaction(false);
    apply();
    EXPECT_NE(stateOf(model), before);
    EXPECT_TRUE(linksAgree(model));
  }
  expectAsBefore();
}

TEST_P(EveryEdit, LeavesNoTraceInTheRecordingAroundItOnceAbandoned) {
  Transaction outer = model->beginTransaction(true);
  {
    const Transaction attempt = model->beginTransaction(true);
    apply();
  }
  // Gives the outer recording exactly one change of its own. The checks below then expect one
  // changed element with one flag, and anything more would be left over from the abandoned edit.
  slow->setCost(1);
  const ChangeSet changes = outer.commit();
  EXPECT_THAT(changes.getCreated(), IsEmpty());
  EXPECT_THAT(changes.getDestroyed(), IsEmpty());
  ASSERT_EQ(changes.getChanged().size(), 1);
  EXPECT_EQ(changes.getChanged()[0]->getChangedFlags().count(), 1);
  changes.undo();
  expectAsBefore();
}

TEST_P(EveryEdit, IsUndoneAndRedoneByUndoingTheUndo) {
  Transaction edit = model->beginTransaction(true);
  apply();
  const ChangeSet changes = edit.commit();
  const std::string after = stateOf(model);
  {
    // The undo is itself an edit within a transaction, so dropping that transaction brings the
    // edited state back and leaves the change set ready to be undone again.
    const Transaction attempt = model->beginTransaction(false);
    changes.undo();
    expectAsBefore();
  }
  EXPECT_EQ(stateOf(model), after);

  Transaction undoing = model->beginTransaction(true);
  changes.undo();
  // The set returned by the commit records the undo, so undoing it redoes the edit.
  undoing.commit().undo();
  EXPECT_EQ(stateOf(model), after);

  // Works a further time because the undo and its own undo cancel out, which leaves the original
  // edit as the newest change that stands.
  changes.undo();
  expectAsBefore();
}

TEST_P(EveryEdit, AndItsUndoChangeNothingIfTheObserverThrows) {
  Transaction edit = model->beginTransaction(true);
  // The refused rounds run inside the open recording, yet only the last, complete round may count
  // in the change set; the later undo must lead straight back to the start.
  refuseEachNoticeOf([&] { apply(); });
  const ChangeSet changes = edit.commit();
  // A refused undo must not use up the change set, or the next round could not call it again.
  refuseEachNoticeOf([&] { changes.undo(); });
  expectAsBefore();
}

// Nesting -----------------------------------------------------------------------------------------

struct Transactions : testing::Test, Sample {
  // Wrapped in an optional so that a test can end a transaction at a chosen point: reset() without
  // a commit abandons it.
  std::optional<Transaction> begin(bool recorded = false) const {
    return model->beginTransaction(recorded);
  }
  // The qualifier is needed because this member hides the free function of the same name.
  ChangeSet record(const std::function<void()>& edit) const { return support::record(model, edit); }

  const std::string before = stateOf(model);
};

TEST_F(Transactions, TakeBackOnlyTheirOwnChanges) {
  auto outer = begin();
  a->setTask(slow);
  const std::string between = stateOf(model);
  auto inner = begin();
  c->destroy();
  a->setTask(fast);
  inner.reset();
  EXPECT_EQ(stateOf(model), between);

  b->setTask(slow);
  outer->commit();
  // The transaction is already committed, so destroying it takes nothing back.
  outer.reset();
  // The rollback put c back in its place in the list, and a and b were appended after it.
  EXPECT_THAT(slow->getBlocks(), ElementsAre(c, a, b));
}

// These calls work below the ordinary setters. Comparing the whole state after the reset shows
// that their effects are logged for rollback as well.
TEST_F(Transactions, CoverWhatTheCallbacksChangeSilently) {
  auto attempt = begin();
  boost::optional<ProxyId> id;
  c->basicSetTask(fast);
  slow->inverseRemove(c, propertyOf<Task>(u"blocks"));
  region->convertReferencesToProxies(false, id);
  fast->disassociateIncoming();
  config->basicDisassociateAll();
  attempt.reset();
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Transactions, IncludeAChangeBracketWithoutCommit) {
  {
    // The bracket acts as a transaction without one being begun on the model: leaving the scope
    // uncommitted takes the addition back.
    const AbstractOwnedCollection::Operation bracket(slow->getBlocks());
    slow->getBlocksMutable().add(a);
  }
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Transactions, EndOnce) {
  Transaction first = model->beginTransaction(false);
  a->setCost(1);
  Transaction second = std::move(first);
  // The move hands the transaction over, so the source counts as ended while the target can still
  // commit.
  EXPECT_THAT([&] { first.commit(); }, Raises("TransactionEnded"));
  second.commit();
  EXPECT_THAT([&] { second.commit(); }, Raises("TransactionEnded"));
  EXPECT_EQ(a->getCost(), 1);
}

TEST_F(Transactions, CommittedEarlyLeaveLaterOnesTheirChoice) {
  auto outer = begin();
  a->setCost(1);
  auto inner = begin();
  b->setCost(2);
  outer->commit();
  c->setCost(3);
  // Committing the outer one settles only a's cost. The inner one, begun before b and c were set,
  // still decides over both and takes them back, giving 1, 0, 0.
  inner.reset();
  EXPECT_THAT((std::array{a->getCost(), b->getCost(), c->getCost()}), ElementsAre(1, 0, 0));
}

TEST_F(Transactions, AbandonedEarlyAbandonLaterOnes) {
  auto outer = begin();
  a->setCost(1);
  auto inner = begin(true);
  b->destroy();
  outer.reset();
  EXPECT_EQ(stateOf(model), before);

  // Set after the inner transaction was abandoned along with the outer one. Its commit is refused,
  // and once its handle is gone this cost is taken back too.
  c->setCost(3);
  EXPECT_THAT([&] { inner->commit(); }, Raises("TransactionEnded"));
  inner.reset();
  EXPECT_EQ(stateOf(model), before);
}

// Undo --------------------------------------------------------------------------------------------

using Undo = Transactions;

std::vector<ModelElement> changedBy(const ChangeSet& changes) {
  std::vector<ModelElement> elements;
  for (const ElementStorage* storage : changes.getChanged()) {
    elements.push_back(storage->getElement());
  }
  return elements;
}

// Creating and destroying within one recording cancels out, as does a cost set to 1 and back to 0.
// The path is listed although no edit names it, and the constraints because they lost their
// container; fast left and came back, so it is absent.
TEST_F(Undo, ChangesAreTheNetEffect) {
  Block added;
  const ChangeSet changes = record([&] {
    added = make<Block>();
    added->setCost(1);
    make<Task>()->destroy();
    node->destroy();
    a->setCost(1);
    a->setCost(0);
    config->getTasksMutable().genericRemove(fast);
    config->getTasksMutable().add(fast);
    config->setConstraint({});
  });
  EXPECT_THAT(changes.getCreated(), ElementsAre(added));
  EXPECT_THAT(changes.getDestroyed(), ElementsAre(node));
  ASSERT_THAT(changedBy(changes), ElementsAre(path, config, constraints));
  EXPECT_EQ(changes.getChanged()[2]->getOldContainer(), config);
}

TEST_F(Undo, ChangesKeepTheValueFromBeforeTheTransaction) {
  a->setCost(1);
  const ChangeSet changes = record([&] {
    a->setCost(2);
    a->setCost(3);
  });
  a->setCost(4);
  // The old value is the 1 from just before the recording, neither the 2 set within it nor the 4
  // set afterwards.
  const Value old =
      changes.getChanged().at(0)->getOldValue(propertyOf<Block>(u"cost"), Tag::PUBLIC_ACCESS);
  EXPECT_EQ(old.getValue<std::uint64_t>(), 1);
}

TEST_F(Undo, RestoresEvenWhatCountsAsUnchanged) {
  const ChangeSet changes = record([&] {
    region->setShare(1);
    // Negative zero compares equal to zero, so the net effect is empty although the sign bit
    // differs. The undo must restore the sign all the same, so it cannot rely on the list of
    // changed elements.
    region->setShare(-0.0);
  });
  ASSERT_TRUE(std::signbit(region->getShare()));
  EXPECT_THAT(changes.getChanged(), IsEmpty());
  changes.undo();
  EXPECT_FALSE(std::signbit(region->getShare()));
}

TEST_F(Undo, IsAnnounced) {
  const ChangeSet changes = record([&] {
    a->setCost(1);
    node->getPortsMutable().push_back(1);
    make<Task>();
    constraints->destroy();
  });
  // Created after the recording, so it collects only the notices of the undo. The signs are
  // reversed: the created task is announced as removed, the destroyed constraints as added.
  NoticeLog log(model);
  changes.undo();
  EXPECT_THAT(log.take(), testing::IsSupersetOf({"-Task", "Block.cost", "CriticalPathNode.ports",
                                                 "MulticoreConfig.constraint", "+Constraints"}));
}

TEST_F(Undo, GoesNewestFirstAndOnce) {
  const ChangeSet first = record([&] { a->setTask(slow); });
  const ChangeSet second = record([&] { slow->destroy(); });
  EXPECT_THAT([&] { first.undo(); }, Raises("LaterChangeStands"));
  second.undo();
  EXPECT_THAT([&] { second.undo(); }, Raises("LaterChangeStands"));
  first.undo();
  EXPECT_THAT([&] { first.undo(); }, Raises("LaterChangeStands"));
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Undo, IsRefusedOnlyWhileALaterChangeStands) {
  const ChangeSet first = record([&] { a->setCost(1); });
  auto attempt = begin();
  b->setCost(2);
  EXPECT_THAT([&] { first.undo(); }, Raises("LaterChangeStands"));
  // Abandoning the attempt removes the later change, and with it the reason for the refusal.
  // Setting the same cost again and recording nothing do not count as later changes.
  attempt.reset();
  a->setCost(1);
  record([] {});
  first.undo();
  EXPECT_EQ(stateOf(model), before);

  const ChangeSet second = record([&] { a->setCost(1); });
  b->setCost(2);
  // The later change concerns another block and still blocks the undo, which then leaves a's cost
  // at 1.
  EXPECT_THAT([&] { second.undo(); }, Raises("LaterChangeStands"));
  EXPECT_EQ(a->getCost(), 1);
}

TEST_F(Undo, NeedsARecordedTransactionThatStands) {
  auto plain = begin();
  ChangeSet inner = record([&] { a->destroy(); });
  // Takes back the recorded change inside it as well, so the change set no longer has anything
  // standing to undo.
  plain.reset();
  EXPECT_THAT([&] { inner.undo(); }, Raises("LaterChangeStands"));
  EXPECT_EQ(stateOf(model), before);

  Transaction unrecorded = model->beginTransaction(false);
  a->setCost(1);
  const ChangeSet nothing = unrecorded.commit();
  EXPECT_THAT(nothing.getChanged(), IsEmpty());
  EXPECT_THAT([&] { nothing.undo(); }, Raises("NotRecorded"));
}

TEST_F(Undo, IsRefusedAfterAChangeToACollectionThatIsNoMember) {
  // Built by the factory for the same owner and property, but separate from the collection that
  // config itself holds. A recording with a change to it is refused as a whole.
  const std::unique_ptr<AbstractOwnedCollection> made(
      Block::metaClass()->getCollectionFactory()(config, propertyOf<MulticoreConfig>(u"blocks")));
  const ChangeSet changes = record(
      [&] { dynamic_cast<ReferenceCollection&>(*made).genericAdd(Block::create(model, {})); });
  EXPECT_THAT([&] { changes.undo(); }, Raises("NotRecorded"));
}

TEST_F(Undo, RecordingsNest) {
  Block added;
  const ChangeSet outer = record([&] {
    added = config->createIntoBlocks(Block::Builder(), {});
    a->setCost(1);
    const std::string between = stateOf(model);
    const ChangeSet inner = record([&] {
      a->setCost(2);
      added->destroy();
    });
    // Seen from the inner recording, the block existed beforehand and is destroyed. The outer one
    // must still list it as created, since the inner undo revives it.
    EXPECT_THAT(inner.getDestroyed(), ElementsAre(added));
    inner.undo();
    EXPECT_EQ(stateOf(model), between);
    record([&] { b->setCost(3); });
  });
  EXPECT_THAT(outer.getCreated(), ElementsAre(added));
  EXPECT_THAT(changedBy(outer), UnorderedElementsAre(config, a, b));
  outer.undo();
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Undo, IsRefusedOnceALaterTransactionTakesBackPartOfTheRecord) {
  // The committing round has to come first: its undo returns to the start, while the other round
  // ends with the constraint still cleared.
  for (const bool innerCommits : {true, false}) {
    auto outer = begin(true);
    config->setConstraint({});
    auto inner = begin();
    config->setConstraint(constraints);
    // Commits while the inner transaction is open, so the record includes the step that set the
    // constraint back. If the inner one is then abandoned, that step vanishes from the model and
    // the record no longer matches.
    const ChangeSet changes = outer->commit();
    if (innerCommits) {
      inner->commit();
      changes.undo();
      EXPECT_EQ(stateOf(model), before);
    } else {
      inner.reset();
      EXPECT_THAT([&] { changes.undo(); }, Raises("NotRecorded"));
      EXPECT_TRUE(linksAgree(model));
    }
  }
}

TEST_F(Undo, OutlastsALaterTransactionThatHadChangedNothingAtTheCommit) {
  auto outer = begin(true);
  a->setCost(1);
  auto inner = begin();
  const ChangeSet changes = outer->commit();
  // Made after the outer commit, so it belongs to the inner transaction alone and taking it back
  // leaves the record whole.
  b->setCost(2);
  inner.reset();
  changes.undo();
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Undo, IsTakenBackEvenIfItsChangesHeldTheLastHandleOnAnElement) {
  for (const bool destroyedAgain : {false, true}) {
    // Index 3 is the block created just below, after the sample's own three. The test keeps no
    // handle on it, so the change set may be all that keeps it alive.
    const auto destroyTheLast = [&] { config->getBlocks()[3]->destroy(); };
    config->createIntoBlocks(Block::Builder(), {});
    ChangeSet changes = record(destroyTheLast);
    if (destroyedAgain) {
      // The old set is used inside the lambda and replaced only once the new recording is
      // complete; the new set then covers both the revival and the second destruction.
      changes = record([&] {
        changes.undo();
        destroyTheLast();
      });
    }
    auto attempt = begin(true);
    changes.undo();
    // Drops the change set before the rollback, so the attempt itself must keep whatever it needs
    // to destroy the revived block again.
    changes = {};
    attempt.reset();
    EXPECT_EQ(stateOf(model), before);
  }
}

TEST_F(Undo, OfAnUndoIsRefusedOnceTheirTransactionIsAbandoned) {
  auto cancelled = begin();
  a->setTask({});
  const ChangeSet changes = record([&] { a->setTask(slow); });
  const ChangeSet redo = record([&] { changes.undo(); });
  cancelled.reset();
  EXPECT_THAT([&] { redo.undo(); }, Raises("LaterChangeStands"));
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Undo, IsRedoneInOrderPastChangesWithoutNetEffect) {
  const ChangeSet first = record([&] { make<Block>()->destroy(); });
  const ChangeSet second = record([&] { a->setCost(1); });
  const ChangeSet redoSecond = record([&] { second.undo(); });
  // Allowed because the second recording is undone at this point. Undoing the first and taking
  // that back at once cancel out, so redoSecond is the newest change again.
  record([&] { first.undo(); }).undo();
  redoSecond.undo();
  EXPECT_EQ(a->getCost(), 1);
}

TEST_F(Undo, RevivesAnElementWithTheValuesThatItWasDestroyedWith) {
  Block block;
  ChangeSet redo;
  record([&] {
    const ChangeSet creation = record([&] { block = make<Block>(); });
    redo = record([&] { creation.undo(); });
    redo.undo();
    block->setCost(5);
  }).undo();
  // The outer undo removed the block and its cost of 5. This revives it as it was when the undo of
  // its creation destroyed it, with cost 0.
  redo.undo();
  EXPECT_EQ(block->getCost(), 0);
}

}  // namespace
