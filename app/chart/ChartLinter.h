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
  bool refused = false;  // the game cannot load or play the chart (else it plays otherwise than written)
};

// Checks chart text against every rule the game reads charts by: what SongParser rejects, what its
// walk skips or reads otherwise than written, note names without an instrument sample, and the
// three markers the classic run raises its tiers at.
class ChartLinter {
 public:
  // In entry order, header and structure problems first; empty for a clean chart. Also refused
  // beyond the parser's reading limits: tempos, tile heights and lengths the board cannot play,
  // and a chart without a tile, whose run would never end.
  static std::vector<LintProblem> Lint(std::string_view chartText);
};

}  // namespace emberglen::app
