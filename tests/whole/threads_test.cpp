// Threads that each have a model of their own share the metamodel, the query attributes and the
// list of live models. The `threads` preset runs this under ThreadSanitizer.

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "support/model_state.hpp"
#include "support/raises.hpp"
#include "vnmulticore/vnmulticore.hpp"

namespace whole {
namespace {

using namespace vnmulticore;
using namespace wz::zero;

constexpr int kThreads = 6;
constexpr int kRounds = 8;
constexpr std::uint64_t kBlocks = 40;

void buildEditAndQuery() {
  const Model model = Model::create();
  const auto config = MulticoreConfig::create(model, {});
  config->createIntoConstraint(Constraints::Builder(), {})->setNumCores(4);
  const Task task = config->createIntoTasks(Task::Builder(), {});
  const Region region = config->createIntoRegions(Region::Builder(), {});
  const CriticalPath path = config->createIntoCriticalPaths(CriticalPath::Builder(), {});
  path->createIntoNodes(CriticalPathNode::Builder(), {})->getPortsMutable().push_back(1);
  const meta::Property cost = Block::metaClass()->getProperty(u"cost");
  for (std::uint64_t number = 0; number < kBlocks; ++number) {
    Block::Builder builder;
    builder.setOrAdd(cost, Value::create(cost->getType(), number));
    const Block block = config->createIntoBlocks(builder, {});
    block->setPath(u"engine/fuel/filter");
    block->setTask(task);
    block->setRegion(region);
  }
  const std::string built = support::stateOf(model);

  {
    const Transaction abandoned = model->beginTransaction(false);
    config->destroy();
    EXPECT_THAT([&] { task->setCost(1); }, support::Raises("ElementDestroyed"));
  }
  Transaction recorded = model->beginTransaction(true);
  task->setType(TaskType::Reset);
  task->getBlocks()[0]->destroy();
  const ChangeSet changes = recorded.commit();

  query::Query<Block> cheap(model);
  cheap.where(Block::cost() < 10).where(Block::task().refersTo(task));
  EXPECT_EQ(cheap.select().size(), 9U);
  EXPECT_EQ(query::Query<Task>(model).where(Task::type() == TaskType::Reset).select().size(), 1U);
  changes.undo();
  EXPECT_EQ(support::stateOf(model), built);

  // Resolving this looks through the models of all threads.
  task->setRegion(model->createProxy<Region>(region->getPersistentProxyId(true)));
  EXPECT_TRUE(task->getRegion() == region);
  EXPECT_TRUE(support::linksAgree(model));
}

// Nothing uses the library before the threads do, so they also race for every first use.
TEST(Threads, WorkOnModelsOfTheirOwnAtTheSameTime) {
  std::latch start(kThreads);
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&] {
      start.arrive_and_wait();
      for (int round = 0; round < kRounds; ++round) buildEditAndQuery();
    });
  }
}

}  // namespace
}  // namespace whole
