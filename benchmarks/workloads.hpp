// The same work on one configuration, done with the library and with plain structs that keep the
// same lists and back pointers, but no counts, identifiers or transactions.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scripting/elements.hpp"
#include "platform/scripting/host.hpp"
#include "vnmulticore/vnmulticore.hpp"

namespace bench {

// `Plain::move` searches a task's list from the front, so this size also sets the cost of the
// reference for moves.
constexpr std::size_t kGroupSize = 1000;  // blocks to a task, and to a region

// What is prepared before anything is measured.
struct Input {
  // Groups are rounded up: 1,500 blocks make two, the second half full.
  explicit Input(std::size_t blockCount)
      : groups((blockCount + kGroupSize - 1) / kGroupSize), scattered(blockCount) {
    for (std::size_t i = 0; i < blockCount; ++i) {
      // Adding a million and dropping the leading 1 pads the number to six digits: 42 becomes
      // 1000042, then "000042". Paths are distinct for up to a million blocks.
      const std::string path = "engine/control/block" + std::to_string(1'000'000 + i).substr(1);
      paths.emplace_back(path.begin(), path.end());
    }
    std::iota(scattered.begin(), scattered.end(), 0);
    // The fixed seed repeats the same order in each run and for each subject.
    std::ranges::shuffle(scattered, std::mt19937(1));
  }

  std::size_t size() const { return paths.size(); }
  std::size_t firstGroupOf(std::size_t block) const { return block / kGroupSize; }
  // The last group wraps round to the first: of 100 groups, 99 is followed by 0. With a single
  // group, a block's next group is its own.
  std::size_t nextGroupOf(std::size_t block) const { return (firstGroupOf(block) + 1) % groups; }

  std::size_t groups;
  std::vector<std::u16string> paths;
  std::vector<std::size_t> scattered;
};

class Plain {
 public:
  // The lists are all made here and their number never changes, so blocks can keep pointers to
  // them.
  explicit Plain(const Input& input)
      : m_input(input), m_tasks(input.groups), m_regions(input.groups) {}

  void build() {
    for (std::size_t i = 0; i < m_input.size(); ++i) {
      // Each block has its own allocation, because the lists hold its address while `m_blocks`
      // grows.
      Block& block = *m_blocks.emplace_back(std::make_unique<Block>());
      block.path = m_input.paths[i];
      block.cost = i + 1;
      block.task = &m_tasks[m_input.firstGroupOf(i)];
      block.task->push_back(&block);
      block.region = &m_regions[m_input.firstGroupOf(i)];
      block.region->push_back(&block);
    }
  }
  void setCosts() {
    for (const auto& block : m_blocks) block->cost = ++m_lastCost;
    // Makes the compiler treat the stored costs as observed, so that it cannot drop the writes.
    benchmark::ClobberMemory();
  }
  void read() const {
    for (const auto& block : m_blocks) {
      // The sum depends on both the cost and the task pointer, so neither load can be left out.
      benchmark::DoNotOptimize(block->cost + reinterpret_cast<std::uintptr_t>(block->task));
    }
  }
  void move() {
    for (const std::size_t i : m_input.scattered) {
      Block* block = m_blocks[i].get();
      // The search must succeed, since erasing the end iterator is undefined. It does, because
      // `task` is updated with every move and so names the list that holds the block.
      block->task->erase(std::ranges::find(*block->task, block));
      block->task = &m_tasks[m_input.nextGroupOf(i)];
      block->task->push_back(block);
    }
  }

 private:
  // The jobs leave several of these fields alone, but they count in the heap that the library is
  // compared with.
  struct Block {
    std::u16string path, compPath;
    std::uint64_t cost = 0, userCost = 0;
    bool allowUserCost = false;
    std::uint64_t pipelineStage = 0;
    bool isHidden = false;
    std::vector<Block*>* task = nullptr;
    std::vector<Block*>* region = nullptr;
  };

  const Input& m_input;
  std::vector<std::unique_ptr<Block>> m_blocks;
  std::vector<std::vector<Block*>> m_tasks;
  std::vector<std::vector<Block*>> m_regions;
  // Starts above the costs that `build` gives, and goes on counting over repeated rounds, so each
  // edit stores a new value.
  std::uint64_t m_lastCost = 1ULL << 32;
};

class Library {
 public:
  // Tasks and regions are made here, so `build` is timed for blocks and their links alone, as in
  // `Plain`.
  explicit Library(const Input& input) : m_input(input) {
    for (std::size_t i = 0; i < input.groups; ++i) {
      m_tasks.push_back(config->createIntoTasks(vnmulticore::Task::Builder(), {}));
      m_regions.push_back(config->createIntoRegions(vnmulticore::Region::Builder(), {}));
    }
  }

  // Sets the same four values in the same order as `Plain::build`, which keeps the ratio a
  // comparison of equal work.
  void build() {
    vnmulticore::Block::Builder builder;
    for (std::size_t i = 0; i < m_input.size(); ++i) {
      const vnmulticore::Block block = config->createIntoBlocks(builder, {});
      block->setPath(m_input.paths[i]);
      block->setCost(i + 1);
      block->setTask(m_tasks[m_input.firstGroupOf(i)]);
      block->setRegion(m_regions[m_input.firstGroupOf(i)]);
    }
  }
  void setCosts() {
    for (const vnmulticore::Block& block : config->getBlocks()) block->setCost(++m_lastCost);
  }
  void read() const {
    for (const vnmulticore::Block& block : config->getBlocks()) {
      benchmark::DoNotOptimize(block->getCost() +
                               reinterpret_cast<std::uintptr_t>(block->getTask().get()));
    }
  }
  void move() {
    const auto& blocks = config->getBlocks();
    // The scattered numbers are positions in the order of building. Changing a block's task must
    // therefore leave the configuration's own list in order.
    for (const std::size_t i : m_input.scattered)
      blocks[i]->setTask(m_tasks[m_input.nextGroupOf(i)]);
  }

  // Must be declared before `config`, which is created in it.
  const wz::zero::Model model = wz::zero::Model::create();
  const vnmulticore::MulticoreConfig config = vnmulticore::MulticoreConfig::create(model, {});

 protected:
  // Open to `Scripted`, which continues the same count.
  std::uint64_t m_lastCost = 1ULL << 32;

 private:
  const Input& m_input;
  std::vector<vnmulticore::Task> m_tasks;
  std::vector<vnmulticore::Region> m_regions;
};

// All blocks in one task, to be moved to another.
class LongList {
 public:
  explicit LongList(const Input& input) {
    for (std::size_t i = 0; i < input.size(); ++i) {
      blocks.push_back(vnmulticore::Block::create(m_model, {}));
      blocks.back()->setTask(m_from);
    }
  }

  // Moves the list once; after that all the blocks are in `m_to`. It can be const because the
  // edits go through the handles and leave the vector as it is.
  void move() const {
    for (const vnmulticore::Block& block : blocks) block->setTask(m_to);
  }

  std::vector<vnmulticore::Block> blocks;  // in the order in which they are moved

 private:
  const wz::zero::Model m_model = wz::zero::Model::create();
  const vnmulticore::Task m_from = vnmulticore::Task::create(m_model, {});
  const vnmulticore::Task m_to = vnmulticore::Task::create(m_model, {});
};

// Blocks in one model and their tasks in another, with proxies at both ends of every link.
class Unresolved {
 public:
  explicit Unresolved(const Input& input) {
    using vnmulticore::Block;
    using vnmulticore::Task;
    Task task;
    for (std::size_t i = 0; i < input.size(); ++i) {
      // A new task starts at blocks 0, 1000, 2000 and so on, so each search covers up to a
      // thousand proxies.
      if (i % kGroupSize == 0) task = Task::create(m_tasksModel, {});
      const Block& block = m_blocks.emplace_back(Block::create(m_blocksModel, {}));
      // Each model gets a proxy that carries the identifier of the real object in the other one.
      block->setTask(m_blocksModel->createProxy<Task>(task->getPersistentProxyId(true)));
      task->getBlocksMutable().add(
          m_tasksModel->createProxy<Block>(block->getPersistentProxyId(true)));
    }
  }

  // Last first, so that each search passes all the proxies that the list has left.
  void resolve() const {
    for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block) {
      // Asking for the task is what resolves the link. If a proxy came back, the time would
      // measure something else, so the run stops.
      if ((*block)->getTask()->isProxy()) throw std::logic_error("A link did not resolve.");
    }
  }

 private:
  const wz::zero::Model m_blocksModel = wz::zero::Model::create();
  const wz::zero::Model m_tasksModel = wz::zero::Model::create();
  std::vector<vnmulticore::Block> m_blocks;
};

// Built natively, and edited as a script would: through the objects that it holds.
class Scripted : public Library {
 public:
  using Library::Library;

  // Hides the function of the base, which is not virtual, so it must be called on a `Scripted`.
  // The objects are made here to keep them out of the time of `setCosts`.
  void build() {
    Library::build();
    for (const vnmulticore::Block& block : config->getBlocks()) {
      m_objects.emplace_back(*wz::zero::bx::announceElement(block, block->getMetaClass()));
    }
  }
  void setCosts() {
    for (const host::Value& block : m_objects) block.set("cost", ++m_lastCost);
  }

 private:
  // Declared before the objects, so that it is destroyed after them.
  const host::Module m_module = host::Module::load(MODULE_PATH);
  std::vector<host::Value> m_objects;
};

}  // namespace bench
