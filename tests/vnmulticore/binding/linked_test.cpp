// A host that links the library, and uses it natively and by name at once.
#include <gmock/gmock.h>

#include "support/script_values.hpp"
#include "vnmulticore/vnmulticore.hpp"

namespace {

using namespace vnmulticore;

TEST(LinkedModule, SharesItsElementsWithScriptsAndIsNeverWithdrawn) {
  const auto model = wz::zero::Model::create();
  const Task task = Task::create(model, {});
  // The second round loads the module again after an unload, and scripts must still reach the same
  // native task.
  for (const std::uint64_t cost : {40, 50}) {
    host::Module module = host::Module::load(MODULE_PATH);
    support::scripted(task).set("cost", cost);
    EXPECT_EQ(task->getCost(), cost);
    module.unload();
    // This program links the library itself, so unloading the module must leave the builders
    // registered.
    EXPECT_TRUE(Block::metaClass()->instantiateBuilder(model)->create({}));
  }
}

TEST(LinkedModule, RecordsWhatScriptsDoForUndo) {
  const host::Module module = host::Module::load(MODULE_PATH);
  const auto model = wz::zero::Model::create();
  const auto config = MulticoreConfig::create(model, {});

  // Both script edits fall into this native transaction, so one undo takes them back together.
  auto edit = model->beginTransaction(true);
  support::scripted(config).set("costMethod", u"User");
  const host::Value task = support::scripted(config).call("createIntoTasks");
  edit.commit().undo();
  EXPECT_EQ(config->getCostMethod(), CostMethod::Estimation);
  EXPECT_FALSE(config->hasTasks());
  // The undo removed the task that the script had created, so the value left over refers to
  // nothing usable.
  EXPECT_THROW(task.get("name"), std::exception);
}

}  // namespace
