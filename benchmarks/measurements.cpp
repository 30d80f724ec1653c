/*
 * Turns the workloads into timings and heap sizes. Each measuring function makes its own subject,
 * brings it to the state that the job needs, and returns one figure for the whole configuration.
 * The suite builder wraps such a function so that it runs only when the measurement is taken, and
 * divides the figure by the number of blocks. Budgets refer to measurements by name, which is why
 * adding a measurement gives the name back.
 */
#include "measurements.hpp"

#include <malloc.h>

#include <chrono>
#include <map>
#include <optional>

#include "workloads.hpp"

namespace bench {
namespace {

// The first request for a count makes the input and later ones get the same object. Map elements
// stay in place as others are added, so a subject may keep the reference.
const Input& inputOf(std::size_t blockCount) {
  static std::map<std::size_t, Input> inputs;
  return inputs.try_emplace(blockCount, blockCount).first->second;
}

// Whatever must not count, such as setting up a subject or destroying it, has to stay outside
// `work`.
template <class Work>
double nanoseconds(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Blocks within the heap and blocks mapped on their own are reported separately, so both are
// added.
double heapInUse() {
  const auto heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

enum class Job { Build, SetCost, Read, Move };

// The calls bind to the static type: a prepared `Scripted` runs its own `build` and `setCosts`,
// but the `read` and `move` of `Library`.
template <class Subject>
void perform(Job job, Subject& subject) {
  switch (job) {
    case Job::Build:
      return subject.build();
    case Job::SetCost:
      return subject.setCosts();
    case Job::Read:
      return subject.read();
    case Job::Move:
      return subject.move();
  }
}

// A subject that is ready for the job.
template <class Subject>
struct Prepared : Subject {
  // Building starts without blocks. Every other job needs them, and they are made here, before any
  // clock starts.
  Prepared(Job job, const Input& input) : Subject(input) {
    if (job != Job::Build) this->build();
  }
};

// Each of these gives its figure for the whole configuration.
using Method = double (*)(Job, const Input&);

template <class Subject>
double callByCall(Job job, const Input& input) {
  Prepared<Subject> subject(job, input);
  return nanoseconds([&] { perform(job, subject); });
}

wz::zero::ChangeSet record(Job job, Library& library) {
  wz::zero::Transaction transaction = library.model->beginTransaction(true);
  perform(job, library);
  return transaction.commit();
}

// The change set is declared outside the timed work, so the time covers the edits and the commit
// but not freeing the record.
double recorded(Job job, const Input& input) {
  Prepared<Library> library(job, input);
  wz::zero::ChangeSet changes;
  return nanoseconds([&] { changes = record(job, library); });
}

// The optional lets the transaction end at a chosen moment: resetting it without a commit rolls
// the job back, and only that is timed.
double abandoned(Job job, const Input& input) {
  Prepared<Library> library(job, input);
  std::optional transaction = library.model->beginTransaction(true);
  perform(job, library);
  return nanoseconds([&] { transaction.reset(); });
}

double undone(Job job, const Input& input) {
  Prepared<Library> library(job, input);
  const wz::zero::ChangeSet changes = record(job, library);
  return nanoseconds([&] { changes.undo(); });
}

// With `Job::Build` the preparation makes no blocks and `perform` makes them, so a full
// configuration is destroyed.
double destroyed(Job job, const Input& input) {
  Prepared<Library> library(job, input);
  perform(job, library);
  return nanoseconds([&] { library.config->destroy(); });
}

// The blocks joined the list in the order of `blocks`. Reversing that takes each one from the end
// of the list instead of the front.
template <bool lastFirst>
double movedInOrder(Job, const Input& input) {
  LongList list(input);
  if (lastFirst) std::ranges::reverse(list.blocks);
  return nanoseconds([&] { list.move(); });
}

double resolved(Job, const Input& input) {
  const Unresolved links(input);
  return nanoseconds([&] { links.resolve(); });
}

// The first reading precedes the subject, so its tasks and regions count too, and the second is
// taken while it is still alive. The input exists before the call and does not count.
template <class Subject, int rounds = 1>
double heapAfter(Job job, const Input& input) {
  const double before = heapInUse();
  Prepared<Subject> subject(job, input);
  for (int round = 0; round < rounds; ++round) perform(job, subject);
  return heapInUse() - before;
}

class SuiteBuilder {
 public:
  // Gives the measurement's name.
  std::string add(std::string name, Method method, Job job, std::size_t blocks,
                  std::string unit = "ns") {
    // Captures by value, because the function runs long after `add` has returned. A build of
    // 100,000 blocks in 5,000,000 ns gives 50.
    suite.measurements.push_back({name, std::move(unit), [=] {
                                    return method(job, inputOf(blocks)) /
                                           static_cast<double>(blocks);
                                  }});
    return name;
  }
  void budget(std::string measured, std::string reference, double limit) {
    suite.budgets.push_back({std::move(measured), std::move(reference), limit});
  }

  Suite suite;
};

}  // namespace

Suite makeSuite(std::size_t blocks) {
  struct JobBudget {
    Job job;
    std::string name;
    double callByCall;
    double recorded;
  };
  // Both limits are multiples of the plain structs' figure for the same job.
  const JobBudget jobs[] = {{Job::Build, "build", 35, 40},
                            {Job::SetCost, "set cost", 60, 120},
                            {Job::Read, "read", 5, 5},
                            {Job::Move, "move", 4, 4}};

  SuiteBuilder s;
  for (const auto& [job, name, singleLimit, recordedLimit] : jobs) {
    const std::string plain = s.add(name + ", plain", callByCall<Plain>, job, blocks);
    s.budget(s.add(name, callByCall<Library>, job, blocks), plain, singleLimit);
    const std::string edits = s.add(name + ", recorded", recorded, job, blocks);
    s.budget(edits, plain, recordedLimit);
    // Reading changes nothing that could be abandoned or undone.
    if (job == Job::Read) continue;
    s.budget(s.add(name + ", abandoning", abandoned, job, blocks), edits, 1);
    s.budget(s.add(name + ", undoing", undone, job, blocks), edits, 1);
  }
  // "set cost" must match the name added in the loop, because the table leaves out a budget whose
  // name has no samples.
  s.budget(s.add("set cost, by name", callByCall<Scripted>, Job::SetCost, blocks), "set cost", 5);
  s.budget(s.add("destroy", destroyed, Job::Build, blocks), "build", 1);
  const std::string lastFirst =
      s.add("one list, last to first", movedInOrder<true>, Job::Move, blocks);
  s.budget(s.add("one list, first to last", movedInOrder<false>, Job::Move, blocks), lastFirst,
           1.5);
  s.budget(s.add("resolve a link", resolved, Job::Read, blocks), "move", 20);

  const std::string plainHeap = s.add("heap, plain", heapAfter<Plain>, Job::Build, blocks, "B");
  const std::string heap = s.add("heap", heapAfter<Library>, Job::Build, blocks, "B");
  s.budget(heap, plainHeap, 2);
  s.budget(s.add("heap, 10 edits a block", heapAfter<Library, 10>, Job::SetCost, blocks, "B"), heap,
           1);

  const std::pair<std::string, Method> growing[] = {
      {"build", callByCall<Library>}, {"undo build", undone}, {"destroy", destroyed}};
  // For 100,000 blocks this compares 10,000 with 1,000,000. Work that grows in proportion keeps
  // the ratio near 1.
  for (const auto& [name, method] : growing) {
    const auto addAt = [&, &name = name, method = method](std::size_t count) {
      return s.add(name + ", " + std::to_string(count) + " blocks", method, Job::Build, count);
    };
    // Needs at least 10 blocks: fewer would make the small count zero, and figures are divided by
    // it.
    const std::string small = addAt(blocks / 10);
    s.budget(addAt(blocks * 10), small, 3);
  }
  return s.suite;
}

}  // namespace bench
