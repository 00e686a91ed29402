#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/EngineFixture.h"

extern char** environ;

namespace emberglen {
namespace {

struct ToolRun {
  int status = -1;
  std::string output;
};

// Runs the tool without a shell and returns its exit status and what it printed.
ToolRun RunTool(const std::string& tool, const std::string& argument) {
  ToolRun run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string path = tool;
  std::string arg = argument;
  char* argv[] = {path.data(), arg.data(), nullptr};
  pid_t pid = -1;
  const bool spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char buffer[256];
  for (ssize_t n; spawned && (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  close(fds[0]);
  int status = 0;
  if (spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

TEST(ChordAllocation, TouchesInSteadyPlayAllocateNothing) {
  const auto folder = engine::testing::MakeTempFolder("emberglen-chord-alloc");
  const ToolRun run = RunTool(EMBERGLEN_TOOL_chord_alloc_tool, folder.string());
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("0 allocations in 1000 touches"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace emberglen
