/*
 * Holds the JSON charts in the assets folder to the lint and to a fresh build from their score
 * sources. Each chart is read as raw bytes and linted, then paired by file stem with a .txt under
 * tools/scores, next to the assets folder. Where such a source exists it is parsed and rendered,
 * and the result has to equal the chart byte for byte, line endings included.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/chart/ChartLinter.h"
#include "app/chart/ChartSource.h"
#include "app/chart/ChartWriter.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// Every shipped chart passes the lint, and every chart with a score source is exactly what that
// source builds: charts are edited through their sources, never by hand.
TEST(ShippedChartSources, ChartsAreCleanAndGeneratedFromTheirSources) {
  const fs::path assets = fs::path(EMBERGLEN_ASSETS_DIR);
  const fs::path sources = assets.parent_path() / "tools/scores";
  int charts = 0;
  int generated = 0;
  for (const auto& entry : fs::directory_iterator(assets / "JSON")) {
    if (entry.path().extension() != ".json") continue;
    ++charts;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string chart = ReadFile(entry.path());
    for (const LintProblem& problem : ChartLinter::Lint(chart)) {
      ADD_FAILURE() << (problem.entry ? "entry " + std::to_string(*problem.entry) + ": " : "") << problem.text;
    }
    const fs::path source = sources / (entry.path().stem().string() + ".txt");
    // A chart with no source of the same stem is linted only and does not count as generated.
    if (!fs::exists(source)) continue;
    ++generated;
    try {
      EXPECT_EQ(chart, ChartWriter::Render(ChartSource::Parse(ReadFile(source), source.filename().string())))
          << "out of date: emberglen chart build " << source.string() << " -o " << entry.path().string();
    } catch (const ChartSourceError& error) {
      ADD_FAILURE() << error.what();
    }
  }
  // Without these floors an empty folder would pass, since the loop would check nothing.
  EXPECT_GE(charts, 3);
  EXPECT_GE(generated, 3);
}

}  // namespace
}  // namespace emberglen::app
