/*
 * Starts test programs without a shell and reads their stdout through a pipe. One path collects
 * all output and then the exit status; the other keeps the child running, hands out its lines and
 * ends it with SIGKILL.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine::testing {
namespace {

// Starts `tool` with its stdout on a pipe; returns the read end, or -1 (and no child) on failure.
int Spawn(const std::string& tool, const std::vector<std::string>& arguments, pid_t& pid) {
  pid = -1;
  int fds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made on stdout stays
  // open.
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<std::string> words = {tool};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers refer into `words`, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end still open, reading would never reach end of file.
  close(fds[1]);
  if (pid > 0) return fds[0];
  close(fds[0]);
  return -1;
}

}  // namespace

ToolRun RunTool(const std::string& tool, const std::string& argument) {
  return RunTool(tool, std::vector<std::string>{argument});
}

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& arguments) {
  ToolRun run;
  pid_t pid = -1;
  const int out = Spawn(tool, arguments, pid);
  if (out < 0) return run;
  char buffer[256];
  // Drains the pipe before waiting, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  close(out);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// pid_ is declared before out_, so its default is already set when Spawn writes the real value.
ChildProcess::ChildProcess(const std::string& tool, const std::string& argument)
    : out_(Spawn(tool, {argument}, pid_)) {}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Kill();
  if (out_ >= 0) close(out_);
}

std::optional<std::string> ChildProcess::NextLine() {
  std::string line;
  char c;
  // Reads single bytes so nothing beyond the newline is consumed; an unfinished last line is
  // dropped.
  while (out_ >= 0 && read(out_, &c, 1) == 1) {
    if (c == '\n') return line;
    line += c;
  }
  return std::nullopt;
}

bool ChildProcess::Kill() {
  kill(pid_, SIGKILL);
  int status = 0;
  const bool reaped = waitpid(pid_, &status, 0) == pid_;
  // Forgotten once waited for, so the destructor doesn't signal a reused id.
  pid_ = -1;
  return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace engine::testing
