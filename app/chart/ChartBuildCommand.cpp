/*
 * Turns a score source into a chart file. The command line gives one source and one output; the
 * source text is read, parsed and rendered to a chart in memory, and that chart is linted before
 * anything is written. A failure at any stage before the write leaves the output as it was.
 */
#include "app/chart/ChartBuildCommand.h"

#include <algorithm>
#include <optional>

#include "app/chart/ChartLinter.h"
#include "app/chart/ChartSource.h"
#include "app/chart/ChartWriter.h"
#include "app/chart/TextFile.h"

namespace emberglen::app {
namespace {

constexpr const char* kUsage = "usage: emberglen chart build SOURCE -o FILE";

}  // namespace

int RunChartBuild(const std::vector<std::string>& args, std::ostream& err) {
  std::optional<std::string> source;
  std::optional<std::string> output;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o") {
      if (i + 1 == args.size() || output) {
        err << "chart build: -o needs one output file; " << kUsage << "\n";
        return 2;
      }
      // Takes the next word whatever it starts with, so the output name may begin with a dash
      // while the source name may not.
      output = args[++i];
    } else if (!source && !args[i].starts_with("-")) {
      source = args[i];
    } else {
      err << "chart build: unexpected '" << args[i] << "'; " << kUsage << "\n";
      return 2;
    }
  }
  if (!source || !output) {
    err << kUsage << "\n";
    return 2;
  }

  const std::optional<std::string> text = ReadTextFile(*source);
  if (!text) {
    err << *source << ": cannot be read\n";
    return 1;
  }
  std::string chart;
  try {
    chart = ChartWriter::Render(ChartSource::Parse(*text, *source));
  } catch (const ChartSourceError& error) {
    err << error.what() << "\n";
    return 2;
  }
  // What lint would refuse is not written: a chart the game cannot load or play is no build.
  const std::vector<LintProblem> problems = ChartLinter::Lint(chart);
  // Only refused problems stop the build. Lesser findings neither stop it nor get printed here;
  // the lint command shows them.
  if (std::any_of(problems.begin(), problems.end(), [](const LintProblem& p) { return p.refused; })) {
    for (const LintProblem& problem : problems) {
      if (!problem.refused) continue;
      err << *source << ": ";
      if (problem.entry) err << "chart entry " << *problem.entry << ": ";
      err << problem.text << "\n";
    }
    return 2;
  }
  if (!WriteTextFile(*output, chart)) {
    err << *output << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace emberglen::app
