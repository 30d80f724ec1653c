/*
 * Checks a set of blocks that can also hold proxies, in three kinds: plain, containment and
 * two-way. The rows of kEdits run on each kind through support::editAfterEveryFailure, and are
 * judged by the set's contents, by the blocks that point back at the task and by the number of
 * notices. The remaining tests cover returned positions, the identity of proxies, refused input,
 * resolving, and members that were destroyed or moved. Contents are read as sorted names, where
 * "?c" is a proxy to c.
 */
#include "vnmulticore/collections/unordered_element_set.hpp"

#include <gmock/gmock.h>

#include "support/raises.hpp"
#include "vnmulticore/collections/scene.hpp"

namespace {

using namespace vnmulticore;
using namespace wz::zero;
using enum support::RegistrySandbox::Flag;
using support::NoticeLog;
using support::Raises;
using support::Scene;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using Set = UnorderedElementSet<Block>;

GenericCollectionInterface& generic(const Set& set) { return *set.getGenericInterface(); }

// Gives back the same set, so that filling it can be nested in another call. Each block is a
// separate add().
Set& with(Set& set, std::initializer_list<Block> blocks) {
  for (const Block& block : blocks) set.add(block);
  return set;
}

// Without an owner and with an empty property, it serves as a source for copies and as a set in
// which resolveAll resolves nothing. The scene keeps it, so the reference lasts as long as `s`.
Set& ownerless(Scene& s) { return s.construct<Set>(nullptr, meta::Property()); }

// The far end is the opposite of the task's own blocks property, so adding a block also sets that
// block's task.
Set& twoWay(Scene& s) {
  return s.construct<Set>(s.task.get(), s.sandbox.createProperty(Block::metaClass(), 0),
                          s.taskBlocks->getOpposite());
}

// Every edit, on every kind of set ----------------------------------------------------------------

struct SetEdit {
  void (*run)(Scene& s, Set& t);
  const char* contents;  // from "?c ?x a b"
  // The blocks whose task or container is the scene's task, for the containment and two-way kinds;
  // a plain set attaches none. It parts from `contents` after the basic edits, which leave the
  // other end alone: basicAdd of d makes the set "?c ?x a b d" while "a b" stay attached.
  const char* attached;
  // A notice need not mean a change: basicAdd of the a that is already there makes one, while add
  // of it makes none.
  std::size_t notices;
};

// clang-format off
const SetEdit kEdits[] = {
    {[](Scene& s, Set& t) { t.add(s.d); },                                     "?c ?x a b d",  "a b d", 1},
    {[](Scene& s, Set& t) { t.add(s.a); },                                     "?c ?x a b",    "a b",   0},
    {[](Scene& s, Set& t) { t.add(s.y); },                                     "?c ?x ?y a b", "a b",   1},
    {[](Scene& s, Set& t) { t.addProxy(s.x); },                                "?c ?x a b",    "a b",   1},
    {[](Scene& s, Set& t) { t.removeProxy(s.y); },                             "?c ?x a b",    "a b",   1},
    {[](Scene& s, Set& t) { t.erase(t.find(s.a)); },                           "?c ?x b",      "b",     1},
    {[](Scene&,   Set& t) { t.erase(t.begin(), t.end()); },                    "?c ?x",        "",      1},
    {[](Scene&,   Set& t) { t.erase(t.begin(), t.begin()); },                  "?c ?x a b",    "a b",   1},
    {[](Scene& s, Set& t) { t.replaceProxy(s.c, 99); },                        "?x a b c",     "a b c", 0},
    {[](Scene& s, Set& t) { t.replaceProxy(s.d, 0); },                         "?c ?x a b",    "a b",   0},

    {[](Scene& s, Set& t) { t.genericAdd(s.d); },                              "?c ?x a b d",  "a b d", 1},
    {[](Scene& s, Set& t) { generic(t).genericEnsureAt(s.d, 99); },            "?c ?x a b d",  "a b d", 1},
    {[](Scene& s, Set& t) { t.genericRemove(s.b); },                           "?c ?x a",      "a",     1},
    {[](Scene& s, Set& t) { t.genericRemove(s.x); },                           "?c a b",       "a b",   1},
    {[](Scene& s, Set& t) { t.genericRemove(s.c); },                           "?c ?x a b",    "a b",   0},
    {[](Scene&,   Set& t) { generic(t).genericClear(); },                      "",             "",      1},

    {[](Scene& s, Set& t) { t.basicAdd(s.d); },                                "?c ?x a b d",  "a b",   1},
    {[](Scene& s, Set& t) { t.basicAdd(s.a); },                                "?c ?x a b",    "a b",   1},
    {[](Scene& s, Set& t) { t.basicAddWithProxy(s.d); },                       "?c ?x a b d",  "a b",   1},
    {[](Scene& s, Set& t) { t.basicRemove(s.a); },                             "?c ?x b",      "a b",   1},
    {[](Scene& s, Set& t) { t.basicRemove(s.x); },                             "?c ?x a b",    "a b",   1},
    {[](Scene&,   Set& t) { generic(t).genericBasicClear(); },                 "?c ?x",        "a b",   1},
    {[](Scene& s, Set& t) { t.copyContents(with(ownerless(s), {s.d, s.y})); }, "?y d",         "a b",   1},
    {[](Scene& s, Set& t) { t.basicCopyValues(with(ownerless(s), {s.d})); },   "d",            "a b",   1},
    {[](Scene&,   Set& t) { t.copyContents(t); },                              "?c ?x a b",    "a b",   1},
    {[](Scene&,   Set& t) { t.basicCopyValues(t); },                           "?c ?x a b",    "a b",   1},
    {[](Scene& s, Set& t) { EXPECT_TRUE(t.basicContainsProxyTo(s.c)); },       "?x a b c",     "a b",   0},
    {[](Scene& s, Set& t) { EXPECT_FALSE(t.basicContainsProxyTo(s.a)); },      "?c ?x a b",    "a b",   0},

    // The steps of this one are made on three different tables of proxies.
    {[](Scene& s, Set& t) {
       // Without commit() the bracket would undo its steps at the end of its scope. "?c ?x a b"
       // becomes "?c a b", "", "?x", "" and then "?y b". The first four steps make one notice
       // each, and so do the two adds in with(), six in all.
       AbstractOwnedCollection::Operation bracket(t);
       t.removeProxy(s.x);
       generic(t).genericClear();
       t.add(s.x);
       t.basicCopyValues(ownerless(s));
       with(t, {s.y, s.b});
       bracket.commit();
     },                                                                        "?y b",         "b",     6},
};
// clang-format on

TEST(EverySet, EachEditKeepsTheOtherEndInStepAndCanBeTakenBack) {
  const std::pair<std::string, Set& (*)(Scene&)> kinds[] = {
      {"plain", [](Scene& s) -> Set& { return s.fromFactory<Set>(0); }},
      {"containment", [](Scene& s) -> Set& { return s.fromFactory<Set>(kComposite); }},
      {"two-way", twoWay}};
  for (const auto& [kind, create] : kinds) {
    for (const SetEdit& edit : kEdits) {
      SCOPED_TRACE(kind + ", edit " + std::to_string(&edit - kEdits));
      // A new scene for each pair of kind and edit, since the last run of an edit stands and would
      // alter the next start.
      Scene s;
      // c is present through a proxy that names its model, and x is a proxy that never resolves,
      // so the start reads "?c ?x a b".
      Set& set = with(create(s), {s.a, s.b, s.createProxy(s.c, true), s.x});

      EXPECT_EQ(support::editAfterEveryFailure(
                    set, [&] { return s.contentsOf(set); }, [&] { edit.run(s, set); }),
                edit.notices);
      EXPECT_EQ(s.contentsOf(set), edit.contents);
      EXPECT_EQ(s.attachedTo(s.task.get()), kind == "plain" ? "" : edit.attached);
    }
  }
}

// Members and proxies -----------------------------------------------------------------------------

class ElementSets : public testing::Test, protected Scene {
 protected:
  Set& set = fromFactory<Set>(0);
};

TEST_F(ElementSets, AddAndEraseTellWhereTheyLeaveOff) {
  const auto [position, isNew] = set.add(a);
  EXPECT_EQ(*position, a);
  EXPECT_TRUE(isNew);
  EXPECT_THAT(set.add(a), Pair(position, false));
  // x is kept as a proxy, yet the answer is the same as for a null or destroyed block, because a
  // proxy has no position among the members.
  for (const Block& other : {Block(), dead, x}) EXPECT_THAT(set.add(other), Pair(set.end(), false));

  with(set, {b, c});
  // Taken before the erase, so this iterator must stay valid when the member in front of it goes.
  const auto second = std::next(set.begin());
  EXPECT_EQ(set.erase(set.begin()), second);
}

TEST_F(ElementSets, ProxiesAreKeptApartAndNotCounted) {
  const Block first = createProxy(b);
  set.basicAddWithProxy(first);
  // Its identifier equals that of `first`, so no second entry is made and `first` stays in place.
  set.add(createProxy(b));
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(generic(set).genericSize(), 0u);

  set.add(a);
  EXPECT_EQ(namesOf(set.getAllValues()), "a");
  EXPECT_THAT(set.getAllValuesAndProxies(), testing::ElementsAre(a, first));
  EXPECT_TRUE(generic(set).genericContains(a));
  EXPECT_FALSE(generic(set).genericContains(b) || generic(set).genericContains(first));

  // Naming a model makes another identifier; an equal one finds the entry, whichever proxy has it.
  set.add(createProxy(b, true));
  EXPECT_EQ(contentsOf(set), "?b ?b a");
  // Takes out the entry whose identifier names no model; the one that names it stays.
  set.removeProxy(createProxy(b));
  EXPECT_EQ(contentsOf(set), "?b a");
}

TEST_F(ElementSets, BadInputIsIgnoredOrRefusedBeforeAnyNotice) {
  const Model otherModel = Model::create();
  Set& containment = with(fromFactory<Set>(kComposite), {a});
  GenericCollectionInterface& any = generic(containment);
  NoticeLog log(model);

  // The three calls ignore a null or destroyed element, but raise for a live one of the wrong
  // type.
  for (const auto& call : {std::function([&](const ModelElement& e) { any.genericAdd(e); }),
                           {[&](const ModelElement& e) { any.genericEnsureAt(e, 0); }},
                           {[&](const ModelElement& e) { any.genericRemove(e); }}}) {
    call({});
    call(dead);
    EXPECT_THAT(
        [&] { call(config); },
        Raises("CannotAddIncompatibleTypes", u"vnmulticore.MulticoreConfig", u"vnmulticore.Block"));
  }
  // Asking about a null element or one of the wrong type gives false and does not raise.
  EXPECT_FALSE(any.genericContains({}) || any.genericContains(config));
  EXPECT_THAT([&] { containment.add(Block::create(otherModel, {})); },
              Raises("ContainmentAcrossModels"));
  // Silent, as this set holds no proxies. In kEdits, where ?c and ?x are held, removing the absent
  // ?y makes a notice.
  containment.removeProxy(x);

  EXPECT_EQ(contentsOf(containment), "a");
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(ElementSets, ARestrictedPropertyRefusesAProxyThatNamesAModel) {
  set.getCollectionProperty()->setIsCrossModelRestricted(true);
  // a belongs to the same model, but an identifier that names a model is enough for the refusal.
  // The identifier of x names none, so x is accepted below.
  const Block remote = createProxy(a, true);
  EXPECT_THAT([&] { set.genericAdd(remote); }, Raises("CannotCreateCrossModelAssociation"));
  EXPECT_THAT([&] { set.basicAddWithProxy(remote); }, Raises("CannotCreateCrossModelAssociation"));
  EXPECT_EQ(contentsOf(with(set, {x})), "?x");
}

TEST_F(ElementSets, ResolvingIsSilentAndLeavesTheProxyOfAMember) {
  for (Set* resolving : {&set, &fromFactory<Set>(kComposite)}) {
    // resolveLocal makes a a member, as its proxy names no model, and leaves the proxies of b and
    // c. resolveAll then takes b. The proxy of c stays because c is itself a member, and that of x
    // has nothing to resolve to.
    with(*resolving, {createProxy(a), createProxy(b, true), createProxy(c, true), c, x});
    const auto contents = [&] { return contentsOf(*resolving); };
    // With no notice to refuse, the undoing is tried by the transaction and the bracket alone.
    EXPECT_EQ(
        support::editAfterEveryFailure(*resolving, contents, [&] { resolving->resolveLocal(); }),
        0u);
    EXPECT_EQ(contents(), "?b ?c ?x a c");
    EXPECT_EQ(
        support::editAfterEveryFailure(*resolving, contents, [&] { resolving->resolveAll(); }), 0u);
    resolving->replaceProxy(c, 0);
    // False although "?c" is still listed, since c is already a member.
    EXPECT_FALSE(resolving->basicContainsProxyTo(c));
    EXPECT_EQ(contents(), "?c ?x a b c");
    EXPECT_EQ(attachedTo(task.get()), resolving->isComposite() ? "a b c" : "");
  }
}

TEST_F(ElementSets, OnlyResolveAllAsksForAnOwnerAndItsFarEnd) {
  // Gives a the far end that a two-way set of this task asks for, and b none, so resolveAll takes
  // a and leaves "?b". resolveLocal does not ask, and takes both blocks in either set.
  a->basicSetTask(task);
  for (const auto& [resolving, afterAll] :
       {std::pair{&twoWay(*this), "?b a"}, {&ownerless(*this), "?a ?b"}}) {
    with(*resolving, {createProxy(a), createProxy(b)}).resolveAll();
    EXPECT_EQ(contentsOf(*resolving), afterAll);
    resolving->resolveLocal();
    EXPECT_EQ(contentsOf(*resolving), "a b");
  }
}

TEST_F(ElementSets, UncontainedMembersStayMembers) {
  Set& containment = with(fromFactory<Set>(kComposite), {a, b});
  // The blocks lose their container but are not erased from the set.
  containment.uncontainRange(containment.begin(), containment.end());
  EXPECT_EQ(contentsOf(containment), "a b");
  EXPECT_EQ(attachedTo(task.get()), "");
}

TEST_F(ElementSets, AMemberThatWasDestroyedOrMovedAwayIsErasedWithoutBeingTouched) {
  Set& containment = with(fromFactory<Set>(kComposite), {a, b});
  a->destroy();
  // config becomes the container of b, so the clearing below must not reset it on behalf of the
  // task.
  config->getBlocksMutable().add(b);
  generic(containment).genericClear();
  EXPECT_TRUE(containment.empty());
  EXPECT_EQ(b->getContainer(), config);
}

TEST_F(ElementSets, ClearingNothingIsAnnounced) {
  NoticeLog log(model);
  // Both ways of clearing make a notice even though the set is empty, hence two in the log.
  generic(set).genericClear();
  set.basicClear();
  EXPECT_THAT(log.take(), SizeIs(2));
}

}  // namespace
