// A score source through the chart tool: read, written as a chart, and linted as the build does.
#include "app/chart/ChartLinter.h"
#include "app/chart/ChartSource.h"
#include "app/chart/ChartWriter.h"
#include "tests/fuzz/FuzzTargets.h"

EMBERGLEN_FUZZ_TARGET(score_source) {
  using namespace emberglen::app;
  try {
    ChartLinter::Lint(ChartWriter::Render(ChartSource::Parse(emberglen::fuzz::Text(data, size), "fuzz.txt")));
  } catch (const ChartSourceError&) {
    // The one way a source is refused.
  }
}
