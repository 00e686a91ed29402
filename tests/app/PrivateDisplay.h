#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/GameProcessWithEnvironment.h"

extern char** environ;

namespace emberglen::app::testing {

// An X server of the test's own, for a game that runs against the wall clock: with no window manager
// a window another test opens on a shared server takes the focus, which pauses a run. The server
// picks a free display number itself and names it once it takes connections.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int ends[2];
    if (pipe(ends) != 0) return;
    const std::string fd = std::to_string(ends[1]);
    std::vector<std::string> words{"Xvfb", "-displayfd", fd, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (pid_ != 0) name_ = ReadDisplayNumber(ends[0]);
    close(ends[0]);
  }
  ~PrivateDisplay() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  // The server writes its number and a newline when ready; it gives up at once on a failure, and a
  // loaded machine may take some seconds to start it.
  static std::string ReadDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    pollfd wait{fd, POLLIN, 0};
    while (poll(&wait, 1, 30000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number.push_back(c);
    return c == '\n' && !number.empty() ? ":" + number : std::string();
  }

  pid_t pid_ = 0;
  std::string name_;
};

// Runs the game as RunGameWithEnvironment does, in a window on a private X server; -1 when no
// server could be started.
inline int RunGameOnPrivateDisplay(const std::vector<std::string>& args,
                                   std::map<std::string, std::string> overrides = {}) {
  const PrivateDisplay display;
  if (display.name().empty()) return -1;
  overrides["DISPLAY"] = display.name();
  return RunGameWithEnvironment(args, overrides);
}

}  // namespace emberglen::app::testing
