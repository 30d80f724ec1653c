// Models, containment, the model check, observers and queries.

#include <gmock/gmock.h>

#include <unordered_set>

#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/sample.hpp"

namespace {

using namespace support;
using namespace vnmulticore;
using namespace wz::zero;
using testing::ElementsAre;
using testing::IsEmpty;

// The expectations rely on the links in Sample: fast runs a and b, slow runs c, and region lists
// c, b, a. The aliases below give the same fixture further suite names.
struct Models : testing::Test, Sample {};
using Containment = Models;
using ModelCheck = Models;
using Observers = Models;
using Queries = Models;

TEST_F(Models, OwnTheirElements) {
  // The handle is gone after this line, so the lookup succeeds only because the model keeps the
  // element.
  const auto uuid = make<Block>()->getUuid();
  EXPECT_TRUE(model->findElement(uuid));
  EXPECT_FALSE(model->findElement(newUuid()));

  // Drops the last handle on the model. The element handles remain usable but test as false.
  model = {};
  for (const ModelElement& element :
       std::vector<ModelElement>{config, constraints, fast, a, region, path, node}) {
    EXPECT_FALSE(element);
    EXPECT_FALSE(element->getModel());
    EXPECT_EQ(element->getRefCount(), 2) << "only the fixture and this loop may hold it";
  }
}

// Passes the model from one holder to the next: first the builder, then the transaction, then the
// change set. A step that let go too early would make a test as false before the end.
TEST_F(Models, LiveAsLongAsATransactionChangesOrABuilderNeedThem) {
  std::optional<Block::Builder> builder(model);
  model = {};
  std::optional<Transaction> edit(a->getModel()->beginTransaction(true));
  builder.reset();
  a->setCost(1);
  // From here the change set keeps the model; the committed transaction no longer does, although
  // edit still exists.
  ChangeSet changes = edit->commit();
  changes.undo();
  EXPECT_TRUE(a);
  EXPECT_EQ(a->getCost(), 0);

  changes = {};
  EXPECT_FALSE(a);
}

TEST_F(Models, ListTheTopLevelInOrderOfCreation) {
  const auto late = make<Block>();
  make<Block>()->destroy();
  danglingProxy<Block>();
  // Taking c out of config moves it to the top level, ahead of late, because the order follows
  // creation and not the time of the move.
  config->getBlocksMutable().genericRemove(c);
  config->setConstraint({});
  EXPECT_THAT(model->getTopLevelElements(), ElementsAre(config, constraints, c, late));
}

TEST_F(Models, KeepIdentifiersUnique) {
  std::unordered_set<ModelElement> elements;
  for (int count = 0; count < 100; ++count) elements.insert(make<Block>());
  ASSERT_EQ(elements.size(), 100);
  for (const ModelElement& element : elements) {
    EXPECT_FALSE(element->getUuid().is_nil());
    EXPECT_EQ(model->findElement(element->getUuid()), element);
  }

  // A refused creation must leave no half-made element behind, so the whole state is compared.
  const std::string before = stateOf(model);
  EXPECT_THAT([&] { Task::create(model, a->getUuid()); }, Raises("IdentifierInUse"));
  EXPECT_THAT([&] { config->createIntoTasks(Task::Builder(), a->getUuid()); },
              Raises("IdentifierInUse"));
  EXPECT_THAT([&] { Model::create(model->getUuid()); }, Raises("IdentifierInUse"));
  EXPECT_EQ(stateOf(model), before);

  // Identifiers are unique within one model; another model may use the same one.
  EXPECT_TRUE(Block::create(Model::create(), a->getUuid()).get());
  a->destroy();
  // Destroying an element frees its identifier, even for a different class.
  EXPECT_EQ(Task::create(model, a->getUuid())->getUuid(), a->getUuid());
}

TEST_F(Models, AreRequired) {
  EXPECT_THAT([] { Block::create({}, {}); }, Raises("NoModel"));
  EXPECT_THAT([] { Block::Builder().create({}); }, Raises("NoModel"));
  EXPECT_THAT([] { MulticoreConfig::getMulticoreConfig({}); }, Raises("NoModel"));
  EXPECT_THAT([] { query::Query<Block>(Model()).select(); }, Raises("NoModel"));
}

TEST_F(Models, RefuseWritesToWhatIsDestroyedOrGone) {
  const Sample other;
  // Several of these writes would also change the far end in the living model, so its state must
  // be the same afterwards.
  const auto expectRefusals = [&] {
    const std::function<void()> writes[] = {
        [&] { a->setCost(1); },
        [&] { a->setTask(other.fast); },
        [&] { a->destroy(); },
        [&] { fast->getBlocksMutable().add(other.a); },
        [&] { node->getPortsMutable().push_back(1); },
        [&] { config->createIntoBlocks(Block::Builder(), {}); },
    };
    const std::string before = stateOf(other.model);
    for (const auto& write : writes) EXPECT_THAT(write, Raises("ElementDestroyed"));
    EXPECT_EQ(stateOf(other.model), before);
  };
  {
    // Destroying config takes its contents along. The end of the block brings them back, so the
    // second round meets elements that are gone for another reason.
    const Transaction attempt = model->beginTransaction(false);
    config->destroy();
    expectRefusals();
  }
  model = {};
  expectRefusals();
}

TEST_F(Models, RefuseChangesWhileFrozen) {
  const Model::Freezer freezer(model);
  EXPECT_THAT([&] { a->setCost(1); }, Raises("ModelFrozen"));
  EXPECT_THAT([&] { make<Block>(); }, Raises("ModelFrozen"));
  // Writing works again although the freezer still exists.
  const Model::Thawer thawer = freezer.thaw();
  a->setCost(1);
  EXPECT_EQ(a->getCost(), 1);
}

TEST_F(Containment, PlacingAnElementTakesItOutOfItsContainer) {
  const auto second = make<MulticoreConfig>();
  // The block is already in this list. If it were listed twice, moving it to the other container
  // would leave one entry behind.
  config->getBlocksMutable().add(b);
  second->getBlocksMutable().add(b);
  second->setConstraint(constraints);

  EXPECT_THAT(config->getBlocks(), ElementsAre(a, c));
  EXPECT_FALSE(config->hasConstraint());
  EXPECT_EQ(b->getContainer(), second);
  EXPECT_EQ(b->getContainingProperty(), propertyOf<MulticoreConfig>(u"blocks"));
  // The task is a plain reference, so moving the block to another container does not touch it.
  EXPECT_EQ(b->getTask(), fast);
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(Containment, AReplacedElementReturnsToTheTopLevel) {
  const Constraints next = config->createIntoConstraint(Constraints::Builder(), {});
  EXPECT_EQ(next->getContainer(), config);
  // The replaced constraints are not destroyed; they lose their container and are listed again.
  EXPECT_THAT(model->getTopLevelElements(), ElementsAre(config, constraints));
}

TEST_F(Containment, DestroyingAnElementTakesItOutOfItsContainerAndFarEnds) {
  config->getBlocksMutable().add(b);
  b->destroy();
  EXPECT_FALSE(b);
  EXPECT_THAT(config->getBlocks(), ElementsAre(a, c));
  EXPECT_THAT(fast->getBlocks(), ElementsAre(a));
  EXPECT_THAT(region->getBlocks(), ElementsAre(c, a));

  fast->destroy();
  constraints->destroy();
  EXPECT_EQ(a->getTask(), Task());
  EXPECT_EQ(config->getConstraint(), Constraints());
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(Containment, DestroyingAContainerDestroysEachElementOnceAndDepthFirst) {
  const auto outsideTask = make<Task>();
  const auto outsideBlock = make<Block>();
  c->setTask(outsideTask);
  outsideBlock->setRegion(region);
  // Adding a block that is already there keeps its place, as the order a, b, c below shows.
  config->getBlocksMutable().add(a);

  std::vector<ModelElement> destroyed;
  model->setObserver([&](const ChangeNotice& notice) {
    if (notice.kind == ChangeNotice::Kind::Destroying) destroyed.push_back(notice.element);
  });
  config->destroy();
  // Contents come before their container: node precedes path, and config is last. The block c
  // appears once although a task outside also lists it.
  EXPECT_THAT(destroyed, ElementsAre(constraints, fast, slow, a, b, c, region, node, path, config));
  // Elements outside config survive and merely lose their links to what was destroyed.
  EXPECT_THAT(model->getElements(), ElementsAre(outsideTask, outsideBlock));
  EXPECT_FALSE(outsideTask->hasBlocks());
  EXPECT_EQ(outsideBlock->getRegion(), Region());
}

TEST_F(ModelCheck, RefusesDestroyedElementsAndContainmentAcrossModels) {
  const Sample other;
  const auto dead = make<Region>();
  dead->destroy();
  // Both states are compared, because a move between models could alter either one.
  const std::string before = stateOf(model) + stateOf(other.model);

  EXPECT_THAT([&] { a->setRegion(dead); }, Raises("ElementDestroyed", u"vnmulticore.Region"));
  EXPECT_THAT([&] { fast->setRegion(dead); }, Raises("ElementDestroyed"));
  EXPECT_THAT([&] { config->setConstraint(other.constraints); },
              Raises("ContainmentAcrossModels", u"constraint"));
  EXPECT_THAT([&] { config->getTasksMutable().add(other.fast); },
              Raises("ContainmentAcrossModels", u"tasks"));
  EXPECT_EQ(stateOf(model) + stateOf(other.model), before);
}

TEST_F(ModelCheck, AcceptsOtherReferencesAcrossModels) {
  const Sample other;
  a->setTask(other.slow);
  region->getBlocksMutable().add(other.b);
  node->setBlock(other.c);

  // The reference is kept at both ends: the far task appends a to the block it already had.
  EXPECT_THAT(other.slow->getBlocks(), ElementsAre(other.c, a));
  EXPECT_EQ(other.b->getRegion(), region);
  EXPECT_EQ(node->getBlock(), other.c);
  EXPECT_TRUE(linksAgree(model));
  EXPECT_TRUE(linksAgree(other.model));
}

TEST_F(Observers, HearBeforeAChangeAndNotOfWhatIsTakenBack) {
  std::vector<std::uint64_t> costs;
  model->setObserver([&](const ChangeNotice&) { costs.push_back(a->getCost()); });
  {
    const Transaction attempt = model->beginTransaction(false);
    a->setCost(1);
    a->setCost(2);
  }
  // The observer runs before the value changes, so it reads 0 and then 1. It never reads 2,
  // because abandoning the transaction sends no notice.
  EXPECT_THAT(costs, ElementsAre(0, 1));
}

TEST_F(Observers, CannotChangeTheModel) {
  const std::function<void()> changes[] = {
      [&] { b->setCost(1); },
      [&] { b->destroy(); },
      [&] { make<Block>(); },
      [&] { model->setObserver(nullptr); },
  };
  const std::string before = stateOf(model);
  for (const auto& change : changes) {
    // Setting an observer is allowed here, between changes, but refused as the last entry of the
    // list, which tries it during a notice.
    model->setObserver([&](const ChangeNotice&) { change(); });
    // The refusal passes through the observer and stops the outer change as well, so a keeps its
    // task.
    EXPECT_THAT([&] { a->setTask(slow); }, Raises("ChangeDuringNotice"));
    EXPECT_EQ(stateOf(model), before);
  }
}

TEST_F(Observers, MayDropTheLastHandleOnTheModel) {
  // The destruction has to finish on a model that loses its last handle midway.
  model->setObserver([&](const ChangeNotice&) { model = {}; });
  config->destroy();
  EXPECT_FALSE(config);
}

template <class X>
std::vector<X> select(const Model& model, query::Condition condition) {
  return query::Query<X>(model).where(std::move(condition)).select();
}

TEST_F(Queries, CompareAttributes) {
  b->setCost(5);
  c->setCost(9);
  c->setPath(u"pump");
  slow->setType(TaskType::Reset);
  // A proxy and a destroyed block, neither of which may turn up in the results below.
  danglingProxy<Block>();
  make<Block>()->destroy();

  EXPECT_THAT(query::Query<Block>(model).select(), ElementsAre(a, b, c));
  // The costs are 0 for a, 5 for b and 9 for c, which gives the expected lists. Text is compared
  // by case, so Pump does not match pump.
  const std::pair<query::Condition, std::vector<Block>> cases[] = {
      {Block::cost() == 5, {b}},      {Block::cost() != 5, {a, c}},  {Block::cost() < 5, {a}},
      {Block::cost() <= 5, {a, b}},   {Block::cost() > 5, {c}},      {Block::cost() >= 5, {b, c}},
      {Block::path() == u"Pump", {}}, {Block::path() > u"fan", {c}},
  };
  for (const auto& [condition, blocks] : cases) EXPECT_EQ(select<Block>(model, condition), blocks);
  EXPECT_THAT(select<Task>(model, Task::type() == TaskType::Reset), ElementsAre(slow));
}

TEST_F(Queries, FollowRelationsAndResolveProxies) {
  const auto loose = make<Block>();
  // The reference is stored as a proxy, and the last query still finds it by the real region.
  slow->setRegion(proxyFor(region, model));

  EXPECT_THAT(select<Block>(model, Block::task().refersTo(fast)), ElementsAre(a, b));
  // An empty argument matches elements whose reference is empty.
  EXPECT_THAT(select<Block>(model, Block::task().refersTo({})), ElementsAre(loose));
  // For a relation with many ends, the condition holds if the element is in the list.
  EXPECT_THAT(select<Task>(model, Task::blocks().refersTo(c)), ElementsAre(slow));
  EXPECT_THAT(select<Task>(model, Task::blocks().refersTo(loose)), IsEmpty());
  EXPECT_THAT(select<Task>(model, Task::region().refersTo(region)), ElementsAre(fast, slow));
}

TEST_F(Queries, TakeTheirClassAndConditionsFromConstrainables) {
  b->setCost(5);
  c->setCost(5);
  query::Query<ModelElement> search(model);
  // Binding to the query also narrows it: a search over every element now returns blocks alone.
  const Block::Constrainables block({search, query::SearchClassMatchMode::ExactClass});
  EXPECT_THAT(search.select(), ElementsAre(a, b, c));
  // Repeated conditions must all hold. Both b and c cost 5, but only b runs on fast.
  EXPECT_THAT(search.where(block.cost == 5).where(block.task.refersTo(fast)).select(),
              ElementsAre(b));

  // The condition is bound to the query search, so a different query refuses it.
  EXPECT_THAT([&] { select<Block>(model, block.cost == 5); }, Raises("ForeignCondition"));
  // Both classes have a cost, but the condition names the one of Task and a block does not have
  // that.
  EXPECT_THAT([&] { select<Block>(model, Task::cost() == 5); }, Raises("UnknownProperty"));
}

}  // namespace
