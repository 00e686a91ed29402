#pragma once

#include <string>

namespace engine::testing {

struct ToolRun {
  int status = -1;  // exit status; -1 when it could not start or did not exit normally
  std::string output;
};

// Runs a small test program with one argument, without a shell, and returns its exit status and
// what it printed on stdout.
ToolRun RunTool(const std::string& tool, const std::string& argument);

}  // namespace engine::testing
