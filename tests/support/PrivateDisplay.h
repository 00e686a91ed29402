#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace engine::testing {

// An X server of the test's own for a window that runs against the wall clock: with no window
// manager, a window another test opens on a shared server takes the focus, which pauses a run.
// While it lives, the processes this one starts (DISPLAY) open their windows on it. The server picks
// a free display number itself and names it once it takes connections.
class PrivateDisplay {
 public:
  PrivateDisplay() {
    int ends[2];
    if (pipe(ends) != 0) return;
    std::vector<std::string> words{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1080x1920x24",
                                   "-nolisten", "tcp"};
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
    if (name_.empty()) return;
    if (const char* shared = std::getenv("DISPLAY")) shared_ = shared;
    setenv("DISPLAY", name_.c_str(), 1);
  }
  ~PrivateDisplay() {
    if (!name_.empty()) {
      if (shared_)
        setenv("DISPLAY", shared_->c_str(), 1);
      else
        unsetenv("DISPLAY");
    }
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  bool Started() const { return !name_.empty(); }

 private:
  // The server writes its number and a newline when ready, and gives up at once on a failure; a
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
  std::optional<std::string> shared_;
};

}  // namespace engine::testing
