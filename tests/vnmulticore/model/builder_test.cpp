// Builders, cascades, and creation into a container.

#include <gmock/gmock.h>

#include "support/child_builder.hpp"
#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "support/sample.hpp"

namespace {

using namespace support;
using namespace vnmulticore;
using namespace wz::zero;
using testing::ElementsAre;
using testing::IsEmpty;

// The C++ type of the argument has to match the property's type, which is why callers write
// std::uint64_t{1} for a taskId. On a many-valued property each further call appends.
template <class T>
void give(ModelElement::Builder& builder, std::u16string_view name, const T& value) {
  const meta::Property property = builder.getMetaClass()->getProperty(name);
  builder.setOrAdd(property, Value::create(property->getType(), value));
}

struct Builders : testing::Test, Sample {
  // Base classes are constructed before members, so this records the finished sample.
  const std::string before = stateOf(model);
};

TEST_F(Builders, CreateAWholeTreeInOrderAndAnyNumberOfTimes) {
  MulticoreConfig::Builder builder(model);
  // The children are given out of order but created by property index: constraint is 3, tasks 4,
  // blocks 5 and criticalPaths 7, each followed by its own children.
  auto& pathBuilder = giveChild<CriticalPath>(builder, u"criticalPaths");
  give(giveChild<CriticalPathNode>(pathBuilder, u"nodes"), u"block", b);
  giveChild<Block>(builder, u"blocks");
  give(giveChild<Task>(builder, u"tasks"), u"taskId", std::uint64_t{1});
  give(giveChild<Task>(builder, u"tasks"), u"taskId", std::uint64_t{2});
  giveChild<Constraints>(builder, u"constraint");
  give(giveChild<Constraints>(builder, u"constraint"), u"numCores", std::uint8_t{4});

  NoticeLog log(model);
  const auto uuid = newUuid();
  const auto built = handleCast<MulticoreConfig>(builder.create(uuid));
  std::vector<std::string> created = log.take();
  std::erase_if(created, [](const std::string& notice) { return notice[0] != '+'; });
  EXPECT_THAT(created, ElementsAre("+MulticoreConfig", "+Constraints", "+Task", "+Task", "+Block",
                                   "+CriticalPath", "+CriticalPathNode"));
  EXPECT_EQ(built->getUuid(), uuid);
  EXPECT_EQ(built->getConstraint()->getNumCores(), 4);
  EXPECT_EQ(built->getTasks()[1]->getTaskId(), 2);
  EXPECT_EQ(built->getCriticalPaths()[0]->getNodes()[0]->getBlock(), b);

  // Creating does not use up the builder: a second run makes new children instead of sharing those
  // of the first.
  const auto again = handleCast<MulticoreConfig>(builder.create({}));
  EXPECT_NE(again->getTasks()[0], built->getTasks()[0]);
  EXPECT_THAT(model->getTopLevelElements(), ElementsAre(config, built, again));
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(Builders, CreateQuietlyWithoutNoticeOrChildren) {
  CriticalPath::Builder builder(model);
  give(builder, u"cost", std::uint64_t{7});
  giveChild<CriticalPathNode>(builder, u"nodes");
  NoticeLog log(model);
  const auto built = handleCast<CriticalPath>(builder.doCreate(true, {}));
  EXPECT_THAT(log.take(), IsEmpty());
  EXPECT_EQ(built->getCost(), 7);
  EXPECT_FALSE(built->hasNodes());
}

TEST_F(Builders, SkipEmptyDestroyedAndRepeatedBlocks) {
  Task::Builder builder;
  // The empty handle is skipped, the second c adds nothing, and b dies before the builder is used,
  // which leaves c and a.
  for (const Block& block : {c, Block(), a, b, c}) give(builder, u"blocks", block);
  give(builder, u"region", Region());
  b->destroy();
  NoticeLog log(model);
  const Task task = config->createIntoTasks(builder, {});
  EXPECT_THAT(log.take(), testing::Not(testing::Contains("Task.region")));
  EXPECT_THAT(task->getBlocks(), ElementsAre(c, a));
  EXPECT_TRUE(linksAgree(model));
}

TEST_F(Builders, KeepPortsInOrderAndTheFlagAfterClearing) {
  CriticalPathNode::Builder builder;
  // The 9 is cleared, then 2, 1 and 2 arrive. Ports are not unique, so unlike a repeated block the
  // second 2 stays.
  give(builder, u"ports", std::uint32_t{9});
  builder.getBuilderImpl().doClearPorts();
  builder.getBuilderImpl().doAddPorts({2, 1});
  builder.getBuilderImpl().doAddPorts(2);
  EXPECT_THAT(path->createIntoNodes(builder, {})->getPorts(), ElementsAre(2, 1, 2));
}

TEST_F(Builders, LeaveAChildThatTheyRefuseWithTheCaller) {
  const auto tasks = propertyOf<MulticoreConfig>(u"tasks");
  MulticoreConfig::Builder builder(model);
  ChildBuilder none;
  ChildBuilder wrong = std::make_unique<Constraints::Builder>();
  // The builder takes ownership only when it accepts: after the refusal the caller's pointer is
  // still set, and the property still counts as unset.
  EXPECT_THAT([&] { builder.setOrAdd(tasks, none); }, Raises("ChildNotTaken"));
  EXPECT_THAT([&] { builder.setOrAdd(tasks, wrong); }, Raises("ChildNotTaken"));
  EXPECT_TRUE(wrong);
  EXPECT_FALSE(builder.isSet(tasks->getIndex()));
}

TEST_F(Builders, RefuseToCreateAChildOfTheWrongClass) {
  MulticoreConfig::Builder builder(model);
  giveChild<Task>(builder, u"tasks");
  // Adding through the implementation skips the check that setOrAdd makes, so the wrong class is
  // noticed only while creating, and the valid Task must not remain either.
  builder.getBuilderImpl().doAddTasks(std::make_unique<Constraints::Builder>());
  EXPECT_THAT([&] { builder.create({}); }, Raises("CannotAddIncompatibleTypes"));
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Builders, LeaveNoTraceIfAReferenceIsRefusedAfterAnotherWasTaken) {
  const auto dead = make<Region>();
  Block::Builder builder(model);
  give(builder, u"task", fast);
  // Block.task has index 8 and region index 9, so the task is already linked when the dead region
  // is refused.
  give(builder, u"region", dead);
  dead->destroy();

  const auto uuid = newUuid();
  EXPECT_THAT([&] { builder.create(uuid); }, Raises("ElementDestroyed"));
  EXPECT_EQ(stateOf(model), before);
  // Succeeds only if the failed attempt has given its uuid up again.
  EXPECT_TRUE(Block::create(model, uuid));
}

TEST_F(Builders, PutBackTheBlocksThatAFailedCascadeHadTaken) {
  const Sample other;
  const auto dead = make<Region>();
  MulticoreConfig::Builder builder(model);
  auto& taskBuilder = giveChild<Task>(builder, u"tasks");
  give(taskBuilder, u"blocks", a);
  give(taskBuilder, u"blocks", other.a);
  give(giveChild<Region>(builder, u"regions"), u"blocks", b);
  // Critical paths come last, at index 7, after the task has taken a and a block of another model
  // and the new region has taken b; all of them must go back, in both models.
  give(giveChild<CriticalPath>(builder, u"criticalPaths"), u"region", dead);
  dead->destroy();
  const std::string otherBefore = stateOf(other.model);

  EXPECT_THAT([&] { builder.create({}); }, Raises("ElementDestroyed"));
  EXPECT_EQ(stateOf(model), before);
  EXPECT_EQ(stateOf(other.model), otherBefore);
  EXPECT_EQ(taskBuilder.getOrchestrator(), nullptr);
}

TEST_F(Builders, CreateNothingIntoAProxy) {
  const auto proxy = danglingProxy<MulticoreConfig>();
  Task::Builder builder;
  give(builder, u"blocks", a);
  EXPECT_THAT([&] { proxy->createIntoTasks(builder, {}); }, Raises("CannotModifyProxy"));
  EXPECT_THAT([&] { proxy->createIntoConstraint(Constraints::Builder(), {}); },
              Raises("CannotModifyProxy"));
  EXPECT_EQ(stateOf(model), before);
}

TEST_F(Builders, CreateIntoTheContainersModelWhateverTheirOwn) {
  Task::Builder builder(Model::create());
  EXPECT_EQ(config->createIntoTasks(builder, {})->getModel(), model);
}

TEST_F(Builders, MakeOneLiveElementInACascade) {
  MulticoreConfig::Builder builder(model);
  giveChild<Constraints>(builder, u"constraint");
  EXPECT_THAT([&] { builder.getBuilderImpl().getConstraint(); }, Raises("NoCascade"));
  {
    const ModelElement::Builder::Orchestrator cascade(builder);
    // Asking for the child creates it ahead of its parent, and the parent then adopts it. Within
    // the cascade a builder stands for one element, so creating again returns the same one.
    const Constraints child = builder.getBuilderImpl().getConstraint();
    const auto first = handleCast<MulticoreConfig>(builder.create({}));
    EXPECT_EQ(first->getConstraint(), child);
    EXPECT_EQ(builder.create({}), first);
    EXPECT_EQ(cascade.getCreatedElement(builder), first);

    // A destroyed element no longer counts, so the builder makes another.
    first->destroy();
    EXPECT_TRUE(builder.create({}));
  }
  // The end of the cascade's scope takes back whatever it made.
  EXPECT_EQ(stateOf(model), before);
}

}  // namespace
