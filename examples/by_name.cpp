/*
 * Builds a model by names alone, links a block to a task, and returns 0 if the task's list has
 * that block first.
 */
#include <platform/scripting/host.hpp>

int main() {
  auto module = host::Module::load("libkrvnmulticore_datamodel.so");
  auto model = host::construct("wz.zero.Model");
  auto config = host::construct("vnmulticore.MulticoreConfig", model);

  auto task = config.call("createIntoTasks", host::structure({{"name", u"fast"}}));
  task.set("type", u"Reset");
  auto filter = config.call("createIntoBlocks");
  filter.set("task", task);

  return task.get("blocks").call("at", 1) == filter ? 0 : 1;
}
