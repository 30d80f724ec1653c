// Fails the first allocation of an operation, then the second, and so on until it succeeds. Each
// failure must throw and leave the model as it was; AddressSanitizer sees to it that none leaks.

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "support/child_builder.hpp"
#include "support/model_state.hpp"
#include "support/sample.hpp"
#include "support/script_values.hpp"
#include "whole/failing_allocation.hpp"

namespace whole {
namespace {

using namespace vnmulticore;
using namespace wz::zero;
using support::giveChild;

// A text that fits into the string object itself would be copied without an allocation, and there
// would be nothing to fail.
constexpr auto kLongText = u"engine/fuel/filter, which is too long to be stored in place";

// Looks the property up in the builder's own class, so it works on a child's builder as well as on
// the outermost one.
template <class X>
void give(ModelElement::Builder& builder, std::u16string_view name, const X& element) {
  const meta::Property property = builder.getMetaClass()->getProperty(name);
  builder.setOrAdd(property, Value::createElementValue(property, element));
}

// One of everything, and a second model for links to reach into.
struct Scene {
  // The members below are all initialized by now; this body only links them. `idleTask` and
  // `spareConfig` are left without blocks, so that operations have somewhere to move them.
  Scene() {
    config->createIntoConstraint(Constraints::Builder(), {});
    for (const Block& block : {first, second}) {
      block->setPath(u"a path that is stored on the heap");
      block->setTask(task);
      block->setRegion(region);
    }
    config->getBlocksMutable().add(first);
    task->setRegion(region);
    node->setBlock(first);
    node->getPortsMutable().push_back(1);
    // The one link that crosses from one model to the other before any operation runs.
    farBlock->setRegion(region);
  }

  // Covers both models, since an operation across them must leave neither half changed.
  std::string state() const { return support::stateOf(model) + support::stateOf(farModel); }

  void editMuch() const {
    first->setPath(kLongText);
    first->setTask(idleTask);
    node->getPortsMutable().push_back(2);
    config->createIntoBlocks(Block::Builder(), {})->setTask(task);
    // Comes last, while both blocks, the task and the far block still refer to the region.
    region->destroy();
  }

  // Declaration order matters: each initializer uses elements declared above it.
  Model model = Model::create();
  MulticoreConfig config = MulticoreConfig::create(model, {});
  MulticoreConfig spareConfig = MulticoreConfig::create(model, {});
  Task task = config->createIntoTasks(Task::Builder(), {});
  Task idleTask = config->createIntoTasks(Task::Builder(), {});
  Region region = config->createIntoRegions(Region::Builder(), {});
  Block first = config->createIntoBlocks(Block::Builder(), {});
  Block second = config->createIntoBlocks(Block::Builder(), {});
  CriticalPath path = config->createIntoCriticalPaths(CriticalPath::Builder(), {});
  CriticalPathNode node = path->createIntoNodes(CriticalPathNode::Builder(), {});

  Model farModel = Model::create();
  Block farBlock = Block::create(farModel, {});

  // Empty until `editRecorded` fills it, so an operation that undoes needs that as its
  // preparation.
  ChangeSet changes;
};

void editRecorded(Scene& scene) {
  // If an edit or the commit throws, unwinding destroys the transaction uncommitted, and `changes`
  // keeps what it had.
  Transaction transaction = scene.model->beginTransaction(true);
  scene.editMuch();
  scene.changes = transaction.commit();
}

void linkAndEdit(Scene& scene) {
  // Done before the recorded transaction starts, so the link is not part of `changes`.
  support::linkByProxies(scene.idleTask, scene.farBlock);
  editRecorded(scene);
}

// New children at two depths refer to elements that exist already, so a failure halfway must also
// leave the old blocks, task and region as they were.
void createCascade(Scene& scene) {
  MulticoreConfig::Builder builder(scene.model);
  giveChild<Constraints>(builder, u"constraint");
  give(giveChild<Task>(builder, u"tasks"), u"blocks", scene.first);
  give(giveChild<Region>(builder, u"regions"), u"blocks", scene.second);
  ModelElement::Builder& block = giveChild<Block>(builder, u"blocks");
  give(block, u"task", scene.task);
  give(block, u"region", scene.region);
  ModelElement::Builder& path = giveChild<CriticalPath>(builder, u"criticalPaths");
  give(giveChild<CriticalPathNode>(path, u"nodes"), u"block", scene.first);
  builder.create({});
}

void createByName(Scene& scene) {
  using host::structure;
  using support::scripted;
  // Gives a single block and a list of two ports; the properties are found by name.
  const host::Value node =
      structure({{"block", scripted(scene.first)}, {"ports", host::cell({1, 2})}});
  const host::Value model(*bx::announceElement(scene.model, Model::metaClass()));
  host::construct("vnmulticore.MulticoreConfig", model,
                  structure({{"modelName", kLongText},
                             {"costMethod", u"User"},
                             {"tasks", structure({{"blocks", scripted(scene.first)}})},
                             {"criticalPaths", structure({{"nodes", node}})}}));
}

struct Operation {
  // Becomes part of the test's name, so it must be unique and made of characters that GoogleTest
  // accepts there.
  const char* name;
  void (*run)(Scene&);
  // What comes before it, while no allocation fails.
  void (*prepare)(Scene&) = [](Scene&) {};
};

const Operation kOperations[] = {
    {"TextSetter", [](Scene& s) { s.first->setPath(kLongText); }},
    {"TwoWaySetter", [](Scene& s) { s.first->setTask(s.idleTask); }},
    {"TwoWaySetterAcrossModels", [](Scene& s) { s.farBlock->setTask(s.idleTask); }},
    {"TwoWaySetterAcrossOpenTransactions",
     [](Scene& s) {
       // `near` is opened last and ends first, whether by the commits or by unwinding, which
       // destroys it before `far`.
       Transaction far = s.farModel->beginTransaction(true);
       Transaction near = s.model->beginTransaction(true);
       s.first->setPath(kLongText);
       s.idleTask->getBlocksMutable().add(s.farBlock);
       near.commit();
       far.commit();
     }},
    {"Insert",
     [](Scene& s) {
       auto& blocks = s.idleTask->getBlocksMutable();
       blocks.insert(blocks.begin(), s.second);
     }},
    {"InsertPort", [](Scene& s) { s.node->getPortsMutable().push_back(2); }},
    {"Replace", [](Scene& s) { s.task->getBlocksMutable()[0] = s.farBlock; }},
    {"EraseRange",
     [](Scene& s) {
       auto& blocks = s.config->getBlocksMutable();
       // Needs at least two blocks in the config; the scene creates `first` and `second` there.
       blocks.erase(blocks.begin(), blocks.begin() + 2);
     }},
    {"MoveBetweenContainers", [](Scene& s) { s.spareConfig->getBlocksMutable().add(s.first); }},
    {"CreationIntoAContainer",
     [](Scene& s) { s.config->createIntoConstraint(Constraints::Builder(), {}); }},
    {"CascadedCreation", createCascade},
    {"CreationByName", createByName},
    {"CreationIntoAContainerByName",
     [](Scene& s) {
       support::scripted(s.config).call("createIntoBlocks",
                                        host::structure({{"task", support::scripted(s.task)}}));
     }},
    {"Destruction", [](Scene& s) { s.config->destroy(); }},
    {"RecordedCommit", editRecorded},
    {"Undo", [](Scene& s) { s.changes.undo(); }, editRecorded},
    {"Resolving", [](Scene& s) { s.farBlock->getTask(); }, linkAndEdit},
    {"UndoAfterResolving", [](Scene& s) { s.changes.undo(); },
     [](Scene& s) {
       linkAndEdit(s);
       // Reads the link between recording and undoing, so that the undo meets a link already
       // resolved.
       s.farBlock->getTask();
     }},
};

// Identifiers differ from scene to scene, so each is replaced by its place among them.
std::string withoutIdentifiers(const std::string& state) {
  // The length of a UUID in text form.
  constexpr std::size_t kLength = 36;
  std::string result = state;
  for (std::size_t at = 0; at + kLength <= result.size(); ++at) {
    // The dash is a cheap test that spares most positions the parsing. The loop's bound keeps `at
    // + 8` inside the text.
    if (result[at + 8] != '-' || !parseUuid(std::string_view(result).substr(at, kLength))) continue;
    const std::string identifier = result.substr(at, kLength);
    // Replaces each occurrence, so equal identifiers stay equal. One first found at 10 becomes #10
    // throughout, and the search goes on in the shortened text. Two states that differ just in
    // their identifiers therefore come out the same.
    for (std::size_t next = at; next != std::string::npos; next = result.find(identifier, next)) {
      result.replace(next, kLength, '#' + std::to_string(at));
    }
  }
  return result;
}

class AllocationFailures : public testing::TestWithParam<Operation> {
 protected:
  // Each attempt gets a scene of its own: room that a failed one has reserved would let the next
  // skip an allocation.
  void failEachAllocation(bool lasting, bool inRecordedTransaction) {
    const Operation& operation = GetParam();
    // Shows where the operation ends when nothing fails.
    Scene undisturbed;
    operation.prepare(undisturbed);
    operation.run(undisturbed);
    const std::string expected = withoutIdentifiers(undisturbed.state());

    // If an operation makes three allocations, the attempts with 0, 1 and 2 successes throw, and
    // the one with 3 gets through and ends the loop.
    for (std::size_t successes = 0;; ++successes) {
      SCOPED_TRACE("after " + std::to_string(successes) + " allocations");
      Scene scene;
      operation.prepare(scene);
      const std::string before = scene.state();
      // Opened after `before` is taken and kept open over the failure and the retry, so its record
      // spans both.
      Transaction around =
          inRecordedTransaction ? scene.model->beginTransaction(true) : Transaction();

      bool threw = false;
      bool struck = false;
      {
        // The braces limit the failures to the operation; the checks after them allocate too.
        // `hasStruck` must be read before they close.
        const FailingAllocation failure(successes, lasting);
        try {
          operation.run(scene);
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        struck = failure.hasStruck();
      }
      // Catches a failure that was swallowed, as well as a `bad_alloc` that came from elsewhere.
      ASSERT_EQ(threw, struck);
      if (threw) {
        // Identifiers can be compared as they are, because it is the same scene.
        ASSERT_EQ(scene.state(), before);
        // What the state does not show must be sound too.
        operation.run(scene);
      }
      ASSERT_EQ(withoutIdentifiers(scene.state()), expected);
      if (inRecordedTransaction) {
        // The record holds whatever the failed attempt left in it plus the successful retry.
        // Undoing it must lead exactly back to the start.
        around.commit().undo();
        ASSERT_EQ(scene.state(), before);
      }
      if (!threw) {
        // Demanded just within a recorded transaction; without one, an operation may succeed at
        // the first attempt.
        EXPECT_TRUE(successes > 0 || !inRecordedTransaction) << "No allocation was made to fail.";
        return;
      }
    }
  }

 private:
  const host::Module m_module = host::Module::load(MODULE_PATH);
};

TEST_P(AllocationFailures, LeaveTheModelAsItWas) { failEachAllocation(true, false); }

TEST_P(AllocationFailures, LeaveTheRecordAroundThemExact) { failEachAllocation(false, true); }

INSTANTIATE_TEST_SUITE_P(Whole, AllocationFailures, testing::ValuesIn(kOperations),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace whole
