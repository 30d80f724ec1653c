// Usage: datamodel_bench [number of blocks] [Google Benchmark's options]
//
// Takes every measurement several times, and ends with a table of the medians against their
// budgets. A missed budget is marked, but is no failure: times depend on the machine.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "measurements.hpp"

namespace {

struct Samples {
  std::string unit;
  std::vector<double> figures;

  double median() {
    std::ranges::sort(figures);
    return figures[figures.size() / 2];
  }
};

void printBudgets(const bench::Suite& suite, std::map<std::string, Samples>& samples) {
  std::printf("\n%-38s %-37s %6s %6s\n", "Per block", "Against", "Ratio", "Budget");
  for (const auto& [measured, reference, limit] : suite.budgets) {
    if (!samples.contains(measured) || !samples.contains(reference)) continue;
    for (const std::string& name : {measured, reference}) {
      std::printf("%-27s %7.1f %-2s ", name.c_str(), samples[name].median(),
                  samples[name].unit.c_str());
    }
    const double ratio =
        std::round(100 * samples[measured].median() / samples[reference].median()) / 100;
    std::printf("%6.2f %6g%s\n", ratio, limit, ratio > limit ? "  missed" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const long blockCount = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100'000;
  if (argc > 2 || blockCount < 10) {
    std::fprintf(stderr, "Usage: %s [number of blocks, at least 10] [--benchmark_...]\n", argv[0]);
    return EXIT_FAILURE;
  }

  // Freed memory stays with the process. Otherwise page faults would be most of the baseline, and
  // would flatter every ratio.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);

  const bench::Suite suite = bench::makeSuite(static_cast<std::size_t>(blockCount));
  std::map<std::string, Samples> samples;
  for (const bench::Measurement& measurement : suite.measurements) {
    const auto run = [&](benchmark::State& state) {
      Samples& taken = samples[measurement.name];
      taken.unit = measurement.unit;
      for ([[maybe_unused]] auto iteration : state) taken.figures.push_back(measurement.take());
      state.counters[measurement.unit + "/block"] = taken.median();
    };
    benchmark::RegisterBenchmark(measurement.name.c_str(), run)
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printBudgets(suite, samples);
  return EXIT_SUCCESS;
}
