// What is measured, and the budgets that the measurements are held against.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Measurement {
  std::string name;
  std::string unit;
  // Sets up afresh, and gives one figure per block.
  std::function<double()> take;
};

// `measured` may be at most `limit` times `reference`; both are names of measurements.
struct Budget {
  std::string measured;
  std::string reference;
  double limit;
};

struct Suite {
  std::vector<Measurement> measurements;
  std::vector<Budget> budgets;
};

// Growth is measured from a tenth of `blockCount` to ten times as many.
Suite makeSuite(std::size_t blockCount);

}  // namespace bench
