#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

namespace emberglen::bench {

struct Goal {
  bool missed;
  const char* miss;  // what went over, as the label names it
};

// A missed goal is reported beside the figures, never as an error, so the figures still print: the
// counter over_budget counts the missed goals and the label names them after `label`.
void ReportBudget(benchmark::State& state, std::initializer_list<Goal> goals, std::string label = {});

}  // namespace emberglen::bench
