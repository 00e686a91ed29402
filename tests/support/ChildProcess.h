#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

struct ToolRun {
  int status = -1;  // exit status; -1 when it could not start or did not exit normally
  std::string output;
};

// Runs a small test program with one argument, without a shell, and returns its exit status and
// what it printed on stdout.
ToolRun RunTool(const std::string& tool, const std::string& argument);
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& arguments);

// A small test program with one argument, started without a shell and read line by line from its
// stdout while it runs; killed with SIGKILL when it goes out of scope.
class ChildProcess {
 public:
  ChildProcess(const std::string& tool, const std::string& argument);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0 && out_ >= 0; }
  // The next line it printed, or none once its stdout is closed.
  std::optional<std::string> NextLine();
  // True when SIGKILL is what ended it, not an exit of its own.
  bool Kill();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

}  // namespace engine::testing
