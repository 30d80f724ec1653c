/*
 * Tests ElementSequence for blocks: its edits, its reads, and how it keeps the other end of a link
 * in step. Two tables of edits and reads run on five kinds of sequence, each entry in a new scene,
 * and the results are compared as text in which a question mark before a name marks a proxy. Those
 * runs go through a helper that gets the edit together with a function describing the state, and
 * returns the number of notices. The remaining tests cover what only some kinds do, such as
 * uniqueness, containment and proxies that give way, and then the membership filter.
 */
#include "vnmulticore/collections/element_sequence.hpp"

#include <gmock/gmock.h>

#include <ranges>

#include "support/raises.hpp"
#include "vnmulticore/collections/scene.hpp"

namespace {

using namespace vnmulticore;
using namespace wz::zero;
using enum support::RegistrySandbox::Flag;
using support::linksAgree;
using support::NoticeLog;
using support::Raises;
using support::Scene;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Throws;
using Sequence = ElementSequence<Block>;

// Keeps the position arithmetic in the tests valid, and does so for a constant sequence.
static_assert(std::ranges::random_access_range<const Sequence>);

// The cast is to a reference, so an interface of another kind throws instead of giving null.
GenericSequenceInterface& generic(const Sequence& sequence) {
  return dynamic_cast<GenericSequenceInterface&>(*sequence.getGenericInterface());
}

// Adds one element at a time through the normal edit, so far ends are attached and a unique
// sequence drops repeats. Returning the sequence lets a call be nested in an expression.
Sequence& fill(Sequence& sequence, std::initializer_list<Block> blocks) {
  for (const Block& block : blocks) sequence.add(block);
  return sequence;
}

// A list with the far end of the task's, but without an owner.
Sequence& snapshot(Scene& s) {
  return s.construct<Sequence>(nullptr, s.taskBlocks, s.taskBlocks->getOpposite(), false);
}

// Every edit, on every kind of sequence -----------------------------------------------------------

struct Kind {
  const char* name;
  Sequence& (*create)(Scene&);
  // Says whether adding an element also sets something on the element, its far end or its
  // container. Kinds without this must leave the elements untouched.
  bool attaches;
};

const Kind kKinds[] = {
    {"TwoWay", [](Scene& s) -> Sequence& { return s.task->getBlocksMutable(); }, true},
    {"Containment", [](Scene& s) -> Sequence& { return s.config->getBlocksMutable(); }, true},
    {"FromFactory", [](Scene& s) -> Sequence& { return s.fromFactory<Sequence>(kOrdered); }, false},
    {"ContainmentFromFactory",
     [](Scene& s) -> Sequence& { return s.fromFactory<Sequence>(kOrdered | kUnique | kComposite); },
     true},
    {"Filtered",
     [](Scene& s) -> Sequence& {
       // Built by hand to give the sequence a filter. Its property has no far end, so membership
       // depends on the filter and the stored slots.
       return s.construct<Sequence>(
           s.task.get(), s.sandbox.createProperty(Block::metaClass(), kOrdered), meta::Property(),
           true, std::make_unique<SaturatedBloomFilter>(1000));
     },
     false}};

// One step on a sequence that starts as a, b, the proxy x, and c. All kinds share the same
// expectations, apart from what is attached. The methods named basic change only the list: after
// basicAdd of d the contents include d but the attached blocks do not.
struct Edit {
  void (*run)(Scene& s, Sequence& q);
  const char* contents;  // from "a b ?x c"
  // Names the blocks attached afterwards, in the scene's order and not the list's, and without
  // proxies. It counts only for the kinds that attach.
  const char* attached;
  // Counts the whole edit. Assigning the element that is already in the slot gives 0, erasing an
  // empty range still gives 1, and placing a new element with genericEnsureAt gives 2.
  std::size_t notices;
};

// clang-format off
const Edit kEdits[] = {
    {[](Scene& s, Sequence& q) { q.add(s.d); },                                    "a b ?x c d",  "a b c d", 1},
    {[](Scene& s, Sequence& q) { q.add(s.x); },                                    "a b ?x c ?x", "a b c",   1},
    {[](Scene& s, Sequence& q) { q.insert(q.begin() + 1, s.d); },                  "a d b ?x c",  "a b c d", 1},
    {[](Scene& s, Sequence& q) { q[1] = s.d; },                                    "a d ?x c",    "a c d",   1},
    {[](Scene& s, Sequence& q) { q[1] = s.b; },                                    "a b ?x c",    "a b c",   0},
    {[](Scene& s, Sequence& q) { q[2] = s.d; },                                    "a b d c",     "a b c d", 1},
    {[](Scene& s, Sequence& q) { q[0] = s.y; },                                    "?y b ?x c",   "b c",     1},
    {[](Scene&,   Sequence& q) { q.erase(q.begin()); },                            "b ?x c",      "b c",     1},
    {[](Scene&,   Sequence& q) { q.erase(q.begin() + 2); },                        "a b c",       "a b c",   1},
    {[](Scene&,   Sequence& q) { q.erase(q.begin() + 1, q.end() - 1); },           "a c",         "a c",     1},
    {[](Scene&,   Sequence& q) { q.erase(q.end(), q.end()); },                     "a b ?x c",    "a b c",   1},
    {[](Scene& s, Sequence& q) { q.replaceProxy(s.d, 2); },                        "a b d c",     "a b c d", 0},

    {[](Scene& s, Sequence& q) { q.genericAdd(s.d); },                             "a b ?x c d",  "a b c d", 1},
    {[](Scene& s, Sequence& q) { q.genericRemove(s.c); },                          "a b ?x",      "a b",     1},
    {[](Scene& s, Sequence& q) { q.genericRemove(s.d); },                          "a b ?x c",    "a b c",   0},
    {[](Scene& s, Sequence& q) { generic(q).genericEnsureAt(s.d, 1); },            "a d b ?x c",  "a b c d", 2},
    {[](Scene& s, Sequence& q) { generic(q).genericEnsureAt(s.d, 4); },            "a b ?x c d",  "a b c d", 2},
    {[](Scene& s, Sequence& q) { generic(q).genericInsert(s.d, 0); },              "d a b ?x c",  "a b c d", 1},
    {[](Scene& s, Sequence& q) { generic(q).genericInsert(s.d, 4); },              "a b ?x c d",  "a b c d", 1},
    {[](Scene& s, Sequence& q) { generic(q).genericReplace(s.d, 3); },             "a b ?x d",    "a b d",   1},
    {[](Scene&,   Sequence& q) { generic(q).genericRemoveAt(1); },                 "a ?x c",      "a c",     1},
    {[](Scene&,   Sequence& q) { generic(q).genericClear(); },                     "",            "",        1},

    {[](Scene& s, Sequence& q) { q.basicAdd(s.d); },                               "a b ?x c d",  "a b c",   1},
    {[](Scene& s, Sequence& q) { q.basicAddWithProxy(s.y); },                      "a b ?x c ?y", "a b c",   1},
    {[](Scene& s, Sequence& q) { q.basicRemove(s.b); },                            "a ?x c",      "a b c",   1},
    {[](Scene& s, Sequence& q) { q.basicRemove(s.d); },                            "a b ?x c",    "a b c",   0},
    {[](Scene&,   Sequence& q) { generic(q).genericBasicClear(); },                "",            "a b c",   1},
    {[](Scene& s, Sequence& q) { q.copyContents(fill(snapshot(s), {s.y, s.d})); }, "?y d",        "a b c",   1},
    {[](Scene&,   Sequence& q) { q.copyContents(q); },                             "a b ?x c",    "a b c",   1},
    {[](Scene&,   Sequence& q) { q.basicCopyValues(q); },                          "a b ?x c",    "a b c",   1},

    // Each of these steps counts on the room that the list had at the time.
    {[](Scene& s, Sequence& q) {
       // Spans several edits, which still announce themselves one by one: an erase, a clear, three
       // adds and an erase make the 6 notices. The list is d, c, a after the adds, and the last
       // erase takes out c.
       AbstractOwnedCollection::Operation bracket(q);
       q.erase(q.begin());
       generic(q).genericClear();
       fill(q, {s.d, s.c, s.a});
       q.erase(q.begin() + 1);
       bracket.commit();
     },                                                                            "d a",         "a d",     6},
};
// clang-format on

class EverySequence : public testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(, EverySequence, testing::ValuesIn(kKinds),
                         [](const auto& kind) { return kind.param.name; });

TEST_P(EverySequence, EachEditKeepsTheOtherEndInStepAndCanBeTakenBack) {
  for (const Edit& edit : kEdits) {
    SCOPED_TRACE("edit " + std::to_string(&edit - kEdits));
    // A new scene for each edit, so that no entry builds on the result of the one before.
    Scene s;
    Sequence& sequence = fill(GetParam().create(s), {s.a, s.b, s.x, s.c});
    // Asks the sequence about each block of the scene, to compare its answer with what is really
    // stored.
    const auto contained = [&] {
      return s.blocksThat([&](const Block& block) { return sequence.contains(block); });
    };

    // The state joins the stored contents with the answers about membership, because an edit that
    // is taken back has to restore both.
    EXPECT_EQ(support::editAfterEveryFailure(
                  sequence, [&] { return s.contentsOf(sequence) + '/' + contained(); },
                  [&] { edit.run(s, sequence); }),
              edit.notices);
    EXPECT_EQ(s.contentsOf(sequence), edit.contents);
    EXPECT_EQ(s.attachedTo(sequence.getOwner()), GetParam().attaches ? edit.attached : "");
    const std::string listed = s.blocksThat(
        [&](const Block& block) { return generic(sequence).genericIndexOf(block) >= 0; });
    // With a far end, membership follows what the element says: after basicAdd of d the slot is
    // filled, but contains still denies d. Without a far end, it follows the stored slots.
    EXPECT_EQ(contained(), sequence.getOpposite() ? edit.attached : listed);
  }
}

TEST_P(EverySequence, BadInputIsIgnoredOrRefusedBeforeAnyNotice) {
  Scene s;
  Sequence& sequence = fill(GetParam().create(s), {s.a, s.b});
  GenericSequenceInterface& any = generic(sequence);
  // Opened after the fill, so it has to stay empty to the end of the test.
  NoticeLog log(s.model);
  // The generic interface accepts any model element, so these calls can also be given one of the
  // wrong class.
  const std::function<void(const ModelElement&)> takingAnElement[] = {
      [&](const auto& e) { any.genericAdd(e); }, [&](const auto& e) { any.genericRemove(e); },
      [&](const auto& e) { any.genericEnsureAt(e, 0); },
      [&](const auto& e) { any.genericInsert(e, 0); },
      [&](const auto& e) { any.genericReplace(e, 0); }};

  // A null element and a destroyed one are treated alike: add and insert ignore them, and insert
  // reports the end. Only an assignment raises an error, since the slot would have to hold
  // something.
  for (const Block& invalid : {Block(), s.dead}) {
    sequence.add(invalid);
    EXPECT_EQ(sequence.insert(sequence.begin(), invalid), sequence.end());
    EXPECT_THAT([&] { sequence[0] = invalid; }, Raises("CannotAddNonExistentObject"));
    EXPECT_FALSE(sequence.contains(invalid));
    for (const auto& call : takingAnElement) call(invalid);
  }
  for (const auto& call : takingAnElement) {
    // The class is checked even by genericRemove, where an unknown block would simply not be
    // found.
    EXPECT_THAT([&] { call(s.task); },
                Raises("CannotAddIncompatibleTypes", u"vnmulticore.Task", u"vnmulticore.Block"));
  }
  // Lookups raise nothing, not even for an element of the wrong class; they answer with false and
  // -1.
  for (const ModelElement& stranger : std::vector<ModelElement>{{}, s.dead, s.task, s.c}) {
    EXPECT_FALSE(any.genericContains(stranger));
    EXPECT_EQ(any.genericIndexOf(stranger), -1);
  }

  // Insertions accept one position more than the other calls, the one behind the last element, so
  // they get the index plus one. The dead element appears here because it is ignored only at a
  // valid position: the range is checked first.
  const std::function<void(std::size_t)> takingAnIndex[] = {
      [&](auto i) { any.genericAt(i); },
      [&](auto i) { any.genericRemoveAt(i); },
      [&](auto i) { any.genericReplace(s.c, i); },
      [&](auto i) { any.genericInsert(s.c, i + 1); },
      [&](auto i) { any.genericEnsureAt(s.c, i + 1); },
      [&](auto i) { any.genericInsert(s.dead, i + 1); },
      [&](auto i) { any.genericEnsureAt(s.dead, i + 1); },
      [&](auto i) { sequence.replaceProxy(s.c, i); }};
  for (const auto& call : takingAnIndex) {
    EXPECT_THAT([&] { call(2); }, Throws<std::out_of_range>());
    // One below the maximum, so that the calls that add one reach the largest value and do not
    // wrap round to 0, which would be valid.
    EXPECT_THAT([&] { call(SIZE_MAX - 1); }, Throws<std::out_of_range>());
  }

  EXPECT_EQ(s.contentsOf(sequence), "a b");
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_P(EverySequence, ReadingResolvesProxiesSilentlyAndIsTakenBackWithTheTransaction) {
  // The text after each read shows which proxies have given way. Reading position 2 resolves that
  // one alone, a search by genericIndexOf resolves none and so misses a, and removing the absent d
  // resolves all that can be. The proxy x stays in each case. Assigning c over its own proxy
  // counts as resolving, not as an edit.
  const std::pair<void (*)(Scene&, Sequence&), const char*> reads[] = {
      {[](Scene&, Sequence& q) { q.resolveAll(); }, "a ?x b c"},
      {[](Scene&, Sequence& q) { q.resolveLocal(); }, "a ?x ?b c"},
      {[](Scene& s, Sequence& q) { EXPECT_EQ(s.namesOf(q.getAllValues()), "a b c"); }, "a ?x b c"},
      {[](Scene& s, Sequence& q) { EXPECT_EQ(q.getAt(q.begin()), s.a); }, "a ?x ?b ?c"},
      {[](Scene& s, Sequence& q) { EXPECT_EQ(generic(q).genericAt(2), s.b); }, "?a ?x b ?c"},
      {[](Scene& s, Sequence& q) { EXPECT_EQ(generic(q).genericAt(1), s.x); }, "?a ?x ?b ?c"},
      {[](Scene& s, Sequence& q) { EXPECT_EQ(generic(q).genericIndexOf(s.a), -1); }, "?a ?x ?b ?c"},
      {[](Scene& s, Sequence& q) { EXPECT_FALSE(q.contains(s.x)); }, "?a ?x ?b ?c"},
      {[](Scene& s, Sequence& q) { q[3] = s.c; }, "?a ?x ?b c"},
      {[](Scene& s, Sequence& q) { q.genericRemove(s.d); }, "a ?x b c"}};
  for (const auto& [read, contents] : reads) {
    SCOPED_TRACE(contents);
    Scene s;
    // The proxy for b is made with an extra flag, and resolveLocal then passes over it while
    // resolveAll does not.
    Sequence& sequence = fill(GetParam().create(s), {s.createProxy(s.a), s.x,
                                                     s.createProxy(s.b, true), s.createProxy(s.c)});
    if (sequence.getOpposite()) {
      // In a list with a far end, these reads replace a proxy only if its element names the owner.
      // The basic setter arranges that without adding anything to the list.
      for (const Block& block : {s.a, s.b, s.c}) block->basicSetTask(s.task);
    }
    EXPECT_EQ(generic(sequence).genericSize(), 4u);

    // The expected count is 0: a proxy that gives way changes the stored contents but is not
    // announced.
    EXPECT_EQ(support::editAfterEveryFailure(
                  sequence, [&] { return s.contentsOf(sequence); }, [&] { read(s, sequence); }),
              0u);
    EXPECT_EQ(s.contentsOf(sequence), contents);
    for (const Block& block : {s.a, s.b, s.c}) {
      // Skips blocks whose proxy is still in place, since they are not stored themselves.
      if (!sequence.indexOfStored(block)) continue;
      EXPECT_TRUE(sequence.contains(block));
      // An element that replaces its proxy in a containment must also get the owner as its
      // container, and in any other list it must not.
      EXPECT_EQ(block->getContainer().get() == sequence.getOwner(), sequence.isComposite());
    }
  }
}

// What sets the kinds apart -----------------------------------------------------------------------

class ElementSequences : public testing::Test, protected Scene {
 protected:
  // Both references lead into elements that the Scene base creates. They are valid because a base
  // is built before the members.
  Sequence& twoWay = task->getBlocksMutable();
  Sequence& containment = config->getBlocksMutable();
};

TEST_F(ElementSequences, AUniqueOneGetsNoSecondOccurrence) {
  // Uniqueness has to hold with a far end and without one, so both kinds go through the same
  // checks.
  for (Sequence* sequence : {&twoWay, &fromFactory<Sequence>(kOrdered | kUnique)}) {
    fill(*sequence, {a, b, x});
    NoticeLog log(model);
    sequence->add(b);
    // Inserting a block that is already there moves nothing and returns its present slot, 1 for b
    // and 2 for the proxy x.
    EXPECT_EQ(sequence->insert(sequence->begin(), b).slot(), 1u);
    EXPECT_EQ(sequence->insert(sequence->begin(), x).slot(), 2u);
    // An assignment cannot quietly ignore the repeat as add does, because the slot would keep a
    // value that the caller meant to replace.
    EXPECT_THAT([&] { (*sequence)[0] = b; }, Raises("CannotAddSecondObject"));
    EXPECT_THAT([&] { generic(*sequence).genericReplace(b, 0); }, Raises("CannotAddSecondObject"));
    // The list has three elements and already holds a, so it would not grow, and position 3 is out
    // of range. In a list that takes repeats, the same position would append.
    EXPECT_THROW(generic(*sequence).genericEnsureAt(a, 3), std::out_of_range);
    EXPECT_EQ(contentsOf(*sequence), "a b ?x");
    EXPECT_THAT(log.take(), IsEmpty());
  }
}

TEST_F(ElementSequences, EnsureAtExchangesInAUniqueOneAndInsertsAgainInAnyOther) {
  fill(twoWay, {a, b, c});
  const auto ensureAt = [&](const Block& block, std::size_t index) {
    return support::editAfterEveryFailure(
        twoWay, [&] { return contentsOf(twoWay); },
        [&] { generic(twoWay).genericEnsureAt(block, index); });
  };
  // Exchanges the slots of c and a in one step, which turns a, b, c into c, b, a. The next call
  // finds b in place already and is still announced once.
  EXPECT_EQ(ensureAt(c, 0), 1u);
  EXPECT_EQ(ensureAt(b, 1), 1u);
  EXPECT_EQ(contentsOf(twoWay), "c b a");

  // A containment may hold repeats, so the element is inserted again each time: a, b becomes a, a,
  // b, and then position 3, behind the last, gives a, a, b, a.
  generic(fill(containment, {a, b})).genericEnsureAt(a, 1);
  generic(containment).genericEnsureAt(a, 3);
  EXPECT_EQ(contentsOf(containment), "a a b a");
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(ElementSequences, PositionsFollowTheEdit) {
  fill(containment, {a, c});
  EXPECT_EQ(*containment.insert(containment.begin() + 1, b), b);
  // Erasing returns the position of the element that has moved up, or the end when the last one
  // goes.
  EXPECT_EQ(*containment.erase(containment.begin() + 1), c);
  const auto afterLast = containment.erase(containment.end() - 1);
  EXPECT_EQ(afterLast, containment.end());
}

TEST_F(ElementSequences, AnElementLeavesTheListThatItIsTakenFrom) {
  Sequence& otherTwoWay = Task::create(model, {})->getBlocksMutable();
  Sequence& otherContainment = MulticoreConfig::create(model, {})->getBlocksMutable();
  // A far end and a container each name one owner, so both kinds have to take the element away
  // from its former list.
  for (const auto& [from, to] :
       {std::pair{&otherTwoWay, &twoWay}, {&otherContainment, &containment}}) {
    fill(*from, {a, b, c, d});
    // Each argument is a slot of the list that the edit shortens.
    to->add(*from->begin());
    // The edit needs its own hold on the element, as the slot shows the next one once the list
    // shrinks. The add took a, this insert takes b and the assignment takes c in place of a, which
    // leaves b, c here and d there.
    to->insert(to->begin(), *from->begin());
    (*to)[1] = (*from)[0];
    EXPECT_EQ(contentsOf(*from), "d");
    EXPECT_EQ(contentsOf(*to), "b c");
    EXPECT_TRUE(linksAgree(model));
  }
}

TEST_F(ElementSequences, AReplacementAttachesTheNewElementFirstAndPassesOverProxies) {
  fill(twoWay, {a, x});
  std::vector<ModelElement> told;
  // Leaves out the notices of the task, so that only those of the far ends remain, in their order.
  model->setObserver([&](const ChangeNotice& notice) {
    if (notice.element != task) told.push_back(notice.element);
  });
  twoWay[0] = b;
  twoWay[1] = y;
  // The far end of b is set before that of a is cleared. Exchanging the proxy x for y adds nothing
  // to the record, whereas erasing y below does report it.
  EXPECT_EQ(namesOf(told), "b a");
  twoWay.erase(twoWay.begin() + 1);
  EXPECT_EQ(namesOf(told), "b a ?y");
  // The observer writes to a local vector, so it has to go before that vector does.
  model->setObserver(nullptr);
}

TEST_F(ElementSequences, ASingleFarEndAnswersForTheListEvenIfTheyDisagree) {
  // Sets up a contradiction: a names the task but is not listed, and b is listed but does not name
  // it. So add skips a and appends a second b.
  a->basicSetTask(task);
  twoWay.basicAdd(b);
  EXPECT_EQ(contentsOf(fill(twoWay, {a, b})), "b b");
  // Here the stored slots decide and not the far end, so a gets in although it names the task
  // already.
  twoWay.insert(twoWay.begin(), a);
  EXPECT_EQ(contentsOf(twoWay), "a b b");

  const Sequence& ownerless = snapshot(*this);
  // Without an owner, contains says yes to the blocks that have no task, c and d, although the
  // list is empty.
  EXPECT_EQ(blocksThat([&](const Block& block) { return ownerless.contains(block); }), "c d");
}

TEST_F(ElementSequences, AnElementKeepsItsContainerUntilItsLastSlotGoes) {
  // Each of these leaves exactly one a of the a, b, a that it starts from, whichever end goes and
  // whatever goes with it.
  const std::function<void()> removalsOfOneSlot[] = {
      [&] { containment.erase(containment.begin()); },
      [&] { containment.erase(containment.end() - 1); },
      [&] { containment.erase(containment.begin(), containment.end() - 1); },
      [&] { containment.erase(containment.begin() + 1, containment.end()); },
      [&] { containment[0] = c; },
      [&] { containment.genericRemove(a); }};
  for (const auto& remove : removalsOfOneSlot) {
    fill(containment, {a, b, a});
    remove();
    EXPECT_EQ(a->getContainer(), config);
    EXPECT_TRUE(linksAgree(model));
    // Takes the last slot of a, and only now may its container be cleared.
    containment.genericRemove(a);
    EXPECT_FALSE(a->getContainer());
    generic(containment).genericClear();
  }
  // Clearing drops both slots of a at once and has to detach it all the same.
  generic(fill(containment, {a, b, a})).genericClear();
  EXPECT_EQ(attachedTo(config.get()), "");
}

TEST_F(ElementSequences, TwoAssignmentsSwapTwoContainedElements) {
  fill(containment, {a, b});
  // For a moment b fills both slots and a is in none. The next assignment overwrites one slot of
  // b, which must stay contained because of the other.
  containment[0] = containment[1];
  containment[1] = a;
  EXPECT_EQ(contentsOf(containment), "b a");
  EXPECT_EQ(attachedTo(config.get()), "a b");
}

TEST_F(ElementSequences, BasicRemoveTakesTheFirstOccurrenceAndClearingNothingIsAnnounced) {
  fill(containment, {a, b, a}).basicRemove(a);
  EXPECT_EQ(contentsOf(containment), "b a");

  NoticeLog log(model);
  twoWay.basicClear();
  generic(twoWay).genericClear();
  // Both ways of clearing an empty list still send a notice.
  EXPECT_THAT(log.take(), ElementsAre("Task.blocks", "Task.blocks"));
}

TEST_F(ElementSequences, OnlyAContainmentRefusesAnElementOfAnotherModel) {
  const Model otherModel = Model::create();
  const Block foreign = Block::create(otherModel, {});
  fill(containment, {a});
  NoticeLog log(model);
  // The refusal has to come before any change, as the empty log below confirms for all three
  // edits.
  EXPECT_THAT([&] { containment.add(foreign); }, Raises("ContainmentAcrossModels"));
  EXPECT_THAT([&] { containment.insert(containment.begin(), foreign); },
              Raises("ContainmentAcrossModels"));
  EXPECT_THAT([&] { containment[0] = foreign; }, Raises("ContainmentAcrossModels"));
  EXPECT_THAT(log.take(), IsEmpty());

  // A plain reference may cross models, so the list of the task accepts the same block.
  fill(twoWay, {foreign});
  {
    // Is never committed, so leaving the block takes the edit back. That must also restore the far
    // end of the foreign block, which lives in another model.
    const Transaction abandoned = model->beginTransaction(false);
    twoWay[0] = b;
    EXPECT_FALSE(foreign->hasTask());
  }
  EXPECT_EQ(foreign->getTask(), task);
  twoWay.erase(twoWay.begin());
  EXPECT_FALSE(foreign->hasTask());
}

TEST_F(ElementSequences, AProxyStaysUnlessTheFarEndNamesTheOwner) {
  fill(twoWay, {createProxy(a), createProxy(b)});
  // Only b names the task as its far end, so only the proxy for b may give way. The one for a
  // stays and is left out of the values.
  b->basicSetTask(task);
  Sequence& ownerless = snapshot(*this);
  ownerless.basicCopyValues(twoWay);

  EXPECT_EQ(namesOf(twoWay.getAllValues()), "b");
  // Without an owner there is nothing that a far end could name, so neither proxy gives way. The
  // list is still not empty, because the proxies keep their slots.
  EXPECT_THAT(ownerless.getAllValues(), IsEmpty());
  EXPECT_FALSE(ownerless.basicContainsProxyTo(b));
  EXPECT_FALSE(ownerless.empty());
}

TEST_F(ElementSequences, AContainmentKeepsAProxyForAnElementThatIsContainedElsewhere) {
  // Gives a to another container first. Putting it in place of its proxy would list it under a
  // second owner.
  MulticoreConfig::create(model, {})->getBlocksMutable().add(a);
  fill(containment, {createProxy(a), createProxy(b)}).resolveAll();
  EXPECT_EQ(contentsOf(containment), "?a b");
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(ElementSequences, RemovingAnElementFindsItBehindItsProxy) {
  fill(twoWay, {createProxy(a), b});
  // Without this far end, the proxy for a would not give way and the removal could not find the
  // element behind it.
  a->basicSetTask(task);
  fill(containment, {createProxy(a), b});
  for (Sequence* sequence : {&twoWay, &containment}) {
    sequence->genericRemove(a);
    EXPECT_EQ(contentsOf(*sequence), "b");
    EXPECT_EQ(attachedTo(sequence->getOwner()), "b");
  }
}

TEST_F(ElementSequences, OnlyTheFirstProxyForAnElementGivesWayToIt) {
  fill(twoWay, {createProxy(b), createProxy(a), createProxy(a)});
  NoticeLog log(model);
  EXPECT_FALSE(twoWay.basicContainsProxyTo(c));
  EXPECT_TRUE(twoWay.basicContainsProxyTo(a));
  // Asking for a has put it in place of its first proxy. The second stays, because this list is
  // unique and cannot hold a twice, and asking for c has changed nothing.
  EXPECT_EQ(contentsOf(twoWay), "?b a ?a");
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(ElementSequences, ADestroyedElementKeepsItsSlotUntilItIsErased) {
  Sequence& sequence = fill(fromFactory<Sequence>(kOrdered | kComposite), {a, b, c});
  a->destroy();
  b->destroy();
  // The slot still gives the destroyed element, while a search by element denies it.
  EXPECT_EQ(generic(sequence).genericAt(0), a);
  EXPECT_FALSE(generic(sequence).genericContains(a));
  // Erasing and overwriting have to work on slots whose elements are dead: first a goes, then d
  // replaces b.
  sequence.erase(sequence.begin());
  sequence[0] = d;
  EXPECT_EQ(contentsOf(sequence), "d c");
}

TEST_F(ElementSequences, OneFromAFactoryMayGoBeforeTheTransactionIsAbandoned) {
  const std::string before = support::stateOf(model);
  {
    const Transaction abandoned = model->beginTransaction(false);
    fill(fromFactory<Sequence>(kOrdered | kComposite), {a, b});
    // Releases the sequence while the transaction is still open. Taking the edits back must then
    // restore the elements without reaching into a list that is gone.
    kept.clear();
  }
  EXPECT_EQ(support::stateOf(model), before);
}

// The membership filter ---------------------------------------------------------------------------

TEST_F(ElementSequences, TheFilterIsAskedFirstAndForgetsWhatLeaves) {
  auto owned = std::make_unique<SaturatedBloomFilter>(100'000);
  // Taken before the filter is moved into the sequence. The object keeps its address, so the test
  // can look into it while the sequence owns it.
  SaturatedBloomFilter& filter = *owned;
  auto& sequence =
      construct<Sequence>(task.get(), meta::Property(), meta::Property(), false, std::move(owned));
  const auto inFilter = [&] {
    return blocksThat([&](const Block& block) { return filter.mayContain(block->getUuid()); });
  };

  fill(sequence, {a, a, b, c});
  // Removes one of two slots of a, so the filter must still know a. The list then goes from a, b,
  // c to a, d, c and ends as a, d.
  sequence.erase(sequence.begin());
  sequence[1] = d;
  sequence.basicRemove(c);
  EXPECT_EQ(inFilter(), "a d");
  sequence.basicClear();
  EXPECT_EQ(inFilter(), "");

  sequence.add(a);
  // Empties the filter behind the list's back. The slot of a is still there, so the answer below
  // shows that a no from the filter ends the search.
  filter.clear();
  EXPECT_FALSE(sequence.contains(a));
}

TEST_F(ElementSequences, AnOverfullFilterNeverDeniesAnElementThatIsThere) {
  auto& sequence = construct<Sequence>(task.get(), meta::Property(), meta::Property(), false,
                                       std::make_unique<SaturatedBloomFilter>(0));
  sequence.add(a);
  for (int count = 0; count < 300; ++count) {
    sequence.add(b);
    // A filter may say yes by mistake, which costs only a search, but a wrong no would hide an
    // element. So a is checked after each add, and later after each removal, of the other block.
    ASSERT_TRUE(sequence.contains(a));
  }
  // Stops at one element, which is a, as only b is taken out.
  while (sequence.size() > 1) {
    sequence.basicRemove(b);
    ASSERT_TRUE(sequence.contains(a));
  }
  // Even if the filter still says yes to b, the search of the slots has to find that it is gone.
  EXPECT_FALSE(sequence.contains(b));
}

}  // namespace
