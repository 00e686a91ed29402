#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace emberglen::app::testing {

// Runs the game binary with `args` and this process's environment with `overrides` set on top
// (an empty value removes the variable); returns its exit code.
inline int RunGameWithEnvironment(const std::vector<std::string>& args,
                                  const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> variables;
  for (char** e = environ; *e; ++e) {
    const char* equals = std::strchr(*e, '=');
    const std::string name = equals ? std::string(*e, static_cast<size_t>(equals - *e)) : std::string(*e);
    if (!overrides.contains(name)) variables.emplace_back(*e);
  }
  for (const auto& [name, value] : overrides) {
    if (!value.empty()) variables.push_back(name + "=" + value);
  }
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::string binary = EMBERGLEN_GAME_BINARY;
  std::vector<std::string> copies = args;
  std::vector<char*> argv{binary.data()};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace emberglen::app::testing
