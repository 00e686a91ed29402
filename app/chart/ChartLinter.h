#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emberglen::app {

// One way a chart would not play as written.
struct LintProblem {
  std::optional<size_t> entry;  // index in the last track's "notes"; none for the header and the whole chart
  std::string text;
};

// Checks chart text against every rule the game reads charts by: what SongParser rejects, what its
// walk skips or reads otherwise than written, note names without an instrument sample, and the
// three markers the classic run raises its tiers at.
class ChartLinter {
 public:
  // In entry order, header and structure problems first; empty for a clean chart.
  static std::vector<LintProblem> Lint(std::string_view chartText);
};

}  // namespace emberglen::app
