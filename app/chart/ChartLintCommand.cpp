/*
 * Lints each named chart file in turn and prints its problems or an ok line. Two flags gather the
 * outcome over all files, so one bad file does not keep the rest from being checked.
 */
#include "app/chart/ChartLintCommand.h"

#include "app/chart/ChartLinter.h"
#include "app/chart/TextFile.h"

namespace emberglen::app {

int RunChartLint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "usage: emberglen chart lint FILE...\n";
    return 2;
  }
  bool unreadable = false;
  bool problems = false;
  for (const std::string& file : args) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
      err << file << ": cannot be read\n";
      unreadable = true;
      continue;
    }
    const std::vector<LintProblem> found = ChartLinter::Lint(*text);
    for (const LintProblem& problem : found) {
      out << file << ": ";
      if (problem.entry) out << "entry " << *problem.entry << ": ";
      out << problem.text << "\n";
    }
    if (found.empty()) out << file << ": ok\n";
    problems = problems || !found.empty();
  }
  // An unreadable file outranks a problem found in another one, so 2 wins over 1.
  if (unreadable) return 2;
  return problems ? 1 : 0;
}

}  // namespace emberglen::app
