#include <vnmulticore/vnmulticore.hpp>

int main() {
  using namespace vnmulticore;
  wz::zero::Model model = wz::zero::Model::create();
  auto config = MulticoreConfig::create(model, wz::zero::ElementImpl::generateNewUuid());

  Task::Builder newTask;
  Block::Builder newBlock;
  Task task = config->createIntoTasks(newTask, {});  // nil identifier: a fresh one is made
  Block filter = config->createIntoBlocks(newBlock, {});
  filter->setPath(u"engine/fuel/filter");
  filter->setTask(task);  // the task now lists the block

  {
    wz::zero::Transaction attempt = model->beginTransaction(false);
    filter->destroy();
  }  // no commit: the block is alive again, in its old place in both lists

  wz::zero::Transaction edit = model->beginTransaction(true);  // recorded
  filter->setCost(40);
  auto changes = edit.commit();  // what was created, destroyed and changed, with old values
  changes.undo();

  for (const Block& block : task->getBlocks()) {
    if (block == filter && block->getCost() == 0) return 0;
  }
  return 1;
}
