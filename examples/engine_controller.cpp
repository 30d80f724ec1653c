// A host that knows the data model by name only. It loads the library at run time, lays out an
// engine controller on two cores, and prints what it reads back.
#include <iostream>
#include <string>
#include <vector>

#include "platform/foundation/unicode.hpp"
#include "platform/scripting/host.hpp"

namespace {

using host::structure;
using host::Value;

// Goes from regions to tasks to blocks, because each initial structure holds the objects that it
// refers to. The configuration is not returned; `main` looks it up through the model.
void build(const Value& model) {
  const Value config = host::construct(
      "vnmulticore.MulticoreConfig", model,
      structure({{"modelName", u"engine_controller"},
                 {"costMethod", u"Profiling"},
                 {"constraint", structure({{"numCores", 2}, {"autoNumCores", false}})}}));
  const auto add = [&](const char* method, const Value& init) { return config.call(method, init); };

  const Value fuel = add("createIntoRegions", structure({{"displayName", u"fuel"}}));
  const Value spark = add("createIntoRegions", structure({{"displayName", u"spark"}}));
  const Value fast = add("createIntoTasks", structure({{"name", u"fast"}, {"region", fuel}}));
  const Value slow = add("createIntoTasks", structure({{"name", u"slow"}, {"region", spark}}));

  // Takes the region from the task, so a block starts in the region of its task: `fast` gives
  // `fuel`, `slow` gives `spark`.
  const auto block = [&](const char16_t* path, int cost, const Value& task) {
    return add(
        "createIntoBlocks",
        structure(
            {{"path", path}, {"cost", cost}, {"task", task}, {"region", task.get("region")}}));
  };
  // These two are kept because the nodes of the critical path refer to them.
  const Value filter = block(u"engine/fuel/filter", 40, fast);
  const Value injector = block(u"engine/fuel/injector", 75, fast);
  block(u"engine/fuel/trim", 30, fast);
  block(u"engine/spark/advance", 55, slow);

  // The cost is the sum of the two blocks on the path, 40 + 75 = 115. It is written by hand, so it
  // has to follow when their costs change.
  const Value path = add("createIntoCriticalPaths", structure({{"region", fuel}, {"cost", 115}}));
  path.call("createIntoNodes", structure({{"block", filter}, {"ports", 1}}));
  path.call("createIntoNodes", structure({{"block", injector}, {"ports", host::cell({1, 2})}}));
}

// Copies a list property into a vector. Positions in the list count from 1 up to and including its
// size, and an empty list gives an empty vector.
std::vector<Value> items(const Value& owner, const char* property) {
  const Value list = owner.get(property);
  std::vector<Value> all;
  for (int i = 1; i <= list.call("size").as<int>(); ++i) all.push_back(list.call("at", i));
  return all;
}

std::string text(const Value& value) {
  return bq::i18n::ustring_to_utf8(value.as<std::u16string>());
}

void print(const Value& config) {
  std::cout << text(config.get("modelName")) << ": "
            << config.get("constraint").get("numCores").as<int>() << " cores, costs by "
            << text(config.get("costMethod").call("getLiteral")) << '\n';
  // Blocks appear under the task that lists them now, so the moved `engine/fuel/trim` is printed
  // under `slow`.
  for (const Value& task : items(config, "tasks")) {
    std::cout << "  task " << text(task.get("name")) << " ("
              << text(task.get("type").call("getLiteral")) << ")\n";
    for (const Value& block : items(task, "blocks")) {
      std::cout << "    " << text(block.get("path")) << ", cost " << block.get("cost").as<int>()
                << ", in region " << text(block.get("region").get("displayName")) << '\n';
    }
  }
  for (const Value& path : items(config, "criticalPaths")) {
    std::cout << "  critical path of region " << text(path.get("region").get("displayName"))
              << ", cost " << path.get("cost").as<int>() << '\n';
    for (const Value& node : items(path, "nodes")) {
      std::cout << "    " << text(node.get("block").get("path")) << ", ports";
      // Ports are read as a list for each node, although `build` gave the filter a single number
      // and the injector a cell.
      for (const Value& port : items(node, "ports")) std::cout << ' ' << port.as<int>();
      std::cout << '\n';
    }
  }
}

}  // namespace

// The handler around the whole body turns any error, such as a library that does not load, into a
// message and exit code 1.
int main(int argc, char** argv) try {
  // Must come before the first `construct`, which finds classes by name.
  const auto module = host::Module::load(argc > 1 ? argv[1] : "libkrvnmulticore_datamodel.so");
  const Value model = host::construct("wz.zero.Model");
  build(model);

  const Value config = host::call("vnmulticore.MulticoreConfig", "getMulticoreConfig", model);
  std::cout << "Moving engine/fuel/trim from task fast to task slow.\n\n";
  // Positions follow the order of creation: the third block is `engine/fuel/trim` and the second
  // task is `slow`.
  config.get("blocks").call("at", 3).set("task", config.get("tasks").call("at", 2));
  print(config);

  try {
    std::cout << "\nSetting numCores to 300.\n";
    config.get("constraint").set("numCores", 300);
    // Reached only if the value was accepted. The refusal is the expected outcome, and after it
    // `main` ends with 0.
    return 1;
  } catch (const std::exception& refusal) {
    std::cout << "Refused: " << refusal.what() << '\n';
  }
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
