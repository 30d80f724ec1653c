// The randomness of the random tests. A seed gives the same run with every standard library.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace whole {

class Dice {
 public:
  explicit Dice(unsigned seed) : m_engine(seed) {}

  std::size_t below(std::size_t limit) { return m_engine() % limit; }
  bool oneIn(std::size_t count) { return below(count) == 0; }
  // `T{}` if there is nothing to choose from.
  template <class T>
  T among(const std::vector<T>& choices) {
    return choices.empty() ? T{} : choices[below(choices.size())];
  }

 private:
  std::mt19937 m_engine;
};

// Calls `run` with the seeds from 0 to below `count`, until one fails. The variables FIRST_SEED and
// SEED_COUNT of the environment choose others: to repeat a failure, or to search for longer.
template <class Run>
void forEachSeed(unsigned count, Run run) {
  const auto setting = [](const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    return text ? static_cast<unsigned>(std::stoul(text)) : fallback;
  };
  const unsigned first = setting("FIRST_SEED", 0);
  const unsigned end = first + setting("SEED_COUNT", count);
  for (unsigned seed = first; seed != end && !testing::Test::HasFailure(); ++seed) {
    // Printed beforehand, because a sanitizer's report ends the process.
    std::cout << "Seed " << seed << std::endl;
    SCOPED_TRACE("FIRST_SEED=" + std::to_string(seed));
    run(seed);
  }
}

}  // namespace whole
