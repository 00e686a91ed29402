/*
 * Folds the checked goals into one counter and one label, such as "over budget: a; b" when two
 * were missed.
 */
#include "bench/BudgetReport.h"

namespace emberglen::bench {

void ReportBudget(benchmark::State& state, std::initializer_list<Goal> goals, std::string label) {
  std::string misses;
  int missed = 0;
  for (const Goal& goal : goals) {
    if (!goal.missed) continue;
    // The first miss takes no separator.
    misses += (missed++ ? "; " : "") + std::string(goal.miss);
  }
  state.counters["over_budget"] = missed;
  if (!label.empty()) label += ", ";
  label += missed ? "over budget: " + misses : "within budget";
  state.SetLabel(label);
}

}  // namespace emberglen::bench
