// Times start to first presented frame of the game beside the bare SDL window, in one run and
// alternating, so both see the same machine load. The clock starts just before the process is
// spawned and stops at the moment the child says its first present returned (both print
// "first-frame-ns N" from the same monotonic clock); what a process does after that is not timed.
// The game's caches are the ones measured: Mesa's shader cache is the system's, shared by every
// run and filled by an untimed first run, as it is on a machine that has shown any window before.
//
// usage: emberglen_startup_timer [--runs N] [--cold] [--warm-frames N] BARE GAME
//   --cold          every game run gets a fresh data folder and sample cache
//   --warm-frames   frames the warm-up run plays to fill the sample cache (default 500)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Runs `args` with XDG_CACHE_HOME at `cache`, Mesa's shader cache in `shaders` and its log lines
// dropped; returns the milliseconds from spawn to the child's
// first present, or none when it reported none or failed.
std::optional<double> TimeOne(const std::vector<std::string>& args, const fs::path& cache, const fs::path& shaders) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env{"XDG_CACHE_HOME=" + cache.string(), "MESA_SHADER_CACHE_DIR=" + shaders.string()};
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("XDG_CACHE_HOME=") || entry.starts_with("MESA_SHADER_CACHE_DIR=")) continue;
    env.emplace_back(entry);
  }
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const long long start = NowNs();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return std::nullopt;
  }
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const size_t at = out.find("first-frame-ns ");
  if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const long long presented = std::atoll(out.c_str() + at + 15);
  return static_cast<double>(presented - start) / 1e6;
}

struct Summary {
  double mean = 0, sd = 0, median = 0, min = 0;
};

Summary Summarise(std::vector<double> v) {
  Summary s;
  for (double x : v) s.mean += x;
  s.mean /= static_cast<double>(v.size());
  for (double x : v) s.sd += (x - s.mean) * (x - s.mean);
  s.sd = v.size() > 1 ? std::sqrt(s.sd / static_cast<double>(v.size() - 1)) : 0.0;
  std::sort(v.begin(), v.end());
  s.median = v[v.size() / 2];
  s.min = v.front();
  return s;
}

void Print(const char* name, const Summary& s) {
  std::printf("%-6s mean %7.1f ms  sd %6.1f  median %7.1f  min %7.1f\n", name, s.mean, s.sd, s.median, s.min);
}

int Usage() {
  std::fprintf(stderr, "usage: emberglen_startup_timer [--runs N] [--cold] [--warm-frames N] BARE GAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  int warmFrames = 500;
  bool cold = false;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (a == "--warm-frames" && i + 1 < argc) {
      warmFrames = std::atoi(argv[++i]);
    } else if (a == "--cold") {
      cold = true;
    } else if (a.starts_with("--")) {
      return Usage();
    } else {
      programs.push_back(a);
    }
  }
  if (programs.size() != 2 || runs < 1) return Usage();
  const std::string bare = fs::absolute(programs[0]).string(), game = fs::absolute(programs[1]).string();

  const fs::path scratch = fs::temp_directory_path() / ("emberglen-startup-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  auto gameArgs = [&](const fs::path& data) {
    return std::vector<std::string>{game, "--frames", "1", "--report-first-frame", "--data-dir", data.string()};
  };
  const fs::path shaders = scratch / "shaders";
  {
    // One longer run first: warm, every timed run finds the samples and the saved data in place;
    // cold, only the shader cache is kept.
    const fs::path warmUpRun = cold ? scratch / "warm-up" : scratch;
    std::vector<std::string> warmUp{game, "--frames", std::to_string(warmFrames), "--report-first-frame",
                                    "--data-dir", (warmUpRun / "data").string()};
    if (!TimeOne(warmUp, warmUpRun / "cache", shaders) || !TimeOne({bare}, scratch / "bare-cache", shaders)) {
      std::fprintf(stderr, "emberglen_startup_timer: the warm-up run of %s failed\n", game.c_str());
      return 1;
    }
    size_t cached = 0;
    for (const auto& entry : fs::directory_iterator(warmUpRun / "cache" / "emberglen" / "samples"))
      cached += entry.is_regular_file();
    std::printf("warm-up: %zu sample sets cached%s\n", cached, cold ? " (dropped for the timed runs)" : "");
    if (cold) fs::remove_all(warmUpRun);
  }

  std::vector<double> bareMs, gameMs;
  for (int i = 0; i < runs; ++i) {
    const std::optional<double> b = TimeOne({bare}, scratch / "bare-cache", shaders);
    const fs::path run = cold ? scratch / ("cold-" + std::to_string(i)) : scratch;
    const std::optional<double> g = TimeOne(gameArgs(run / "data"), run / "cache", shaders);
    if (!b || !g) {
      std::fprintf(stderr, "emberglen_startup_timer: run %d of %s failed\n", i, b ? game.c_str() : bare.c_str());
      return 1;
    }
    bareMs.push_back(*b);
    gameMs.push_back(*g);
    if (cold) fs::remove_all(run);
  }
  fs::remove_all(scratch);

  const Summary b = Summarise(bareMs), g = Summarise(gameMs);
  std::printf("%d runs each, %s sample cache\n", runs, cold ? "cold" : "warm");
  Print("bare", b);
  Print("game", g);
  std::printf("game / bare: %.2f (means), %.2f (medians)\n", g.mean / b.mean, g.median / b.median);
  return 0;
}
