#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/GenerationBatch.h"
#include "tests/engine/prefs/TempDirectory.h"
#include "tests/engine/prefs/WarningRecorder.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::GenerationBatch;

constexpr int kIterations = 60;
constexpr int kLongIterations = 1000;
// Most kills come within a save or two of start-up; every tenth run lasts long enough for the
// writer's own WAL checkpoints, which the test's reopening otherwise always does first.
constexpr int kMaxKillDelayMicros = 5000;
constexpr int kLongRunEvery = 10;
constexpr int kMaxLongRunMicros = 600000;

// The writer tool, started without a shell; its stdout is a pipe of committed generations.
class Writer {
 public:
  explicit Writer(const fs::path& store) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string tool = EMBERGLEN_TOOL_prefs_writer_tool;
    std::string storeArg = store.string();
    char* argv[] = {tool.data(), storeArg.data(), nullptr};
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ) != 0) {
      pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out = fds[0];
  }
  ~Writer() {
    if (pid > 0) {
      Kill();
    }
    if (out >= 0) {
      close(out);
    }
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool Started() const { return pid > 0 && out >= 0; }

  // The next generation the writer printed, or none once it is gone.
  std::optional<int> NextLine() {
    std::string line;
    char c;
    while (read(out, &c, 1) == 1) {
      if (c == '\n') {
        int value = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || end != line.data() + line.size()) {
          return std::nullopt;
        }
        return value;
      }
      line += c;
    }
    return std::nullopt;
  }

  // True when SIGKILL is what ended it, not an exit of its own.
  bool Kill() {
    kill(pid, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(pid, &status, 0) == pid;
    pid = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid = -1;
  int out = -1;
};

bool HasKeptFile(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(PreferencesKill, SaveKilledAtAnyInstantLeavesOneWholeCommittedGeneration) {
  const char* longTests = std::getenv("EMBERGLEN_LONG_TESTS");
  const int iterations = longTests && std::string(longTests) == "1" ? kLongIterations : kIterations;
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> killDelay(0, kMaxKillDelayMicros);
  std::uniform_int_distribution<int> longRun(0, kMaxLongRunMicros);
  SCOPED_TRACE("seed " + std::to_string(seed));

  test::TempDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  const fs::path store = dir.Path() / "preferences.db";
  int stored = 0;
  int torn = 0;
  int unreadable = 0;
  int lost = 0;
  int inFlight = 0;
  const auto started = std::chrono::steady_clock::now();

  for (int i = 0; i < iterations; ++i) {
    Writer writer(store);
    ASSERT_TRUE(writer.Started());
    const std::optional<int> start = writer.NextLine();
    ASSERT_TRUE(start.has_value()) << "writer did not open the store, iteration " << i;
    ASSERT_EQ(*start, stored) << "writer saw another store than the test, iteration " << i;
    const int delay = i % kLongRunEvery == kLongRunEvery - 1 ? longRun(random) : killDelay(random);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ASSERT_TRUE(writer.Kill()) << "writer stopped on its own, iteration " << i;
    int committed = *start;
    while (const std::optional<int> line = writer.NextLine()) {
      committed = *line;
    }

    test::WarningRecorder warnings;
    const Preferences prefs(std::make_unique<SqlitePreferenceStore>(store));
    if (!warnings.Lines().empty() || HasKeptFile(dir.Path())) {
      ++unreadable;
      ADD_FAILURE() << "iteration " << i << ": "
                    << (warnings.Lines().empty() ? "store moved aside" : warnings.Lines()[0]);
      break;
    }
    const int generation = prefs.GetInt(GenerationBatch::kGenerationKey);
    if (!GenerationBatch::IsWhole(prefs)) {
      ++torn;
    }
    // The save under way when the kill came may have landed before it could be printed.
    if (generation == committed + 1) {
      ++inFlight;
    } else if (generation != committed) {
      ++lost;
    }
    stored = generation;
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "kill test: " << iterations << " kills, " << stored << " generations committed, "
            << inFlight << " landed unreported, torn " << torn << ", lost " << lost
            << ", unreadable " << unreadable << ", " << seconds << " s, seed " << seed << "\n";
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(unreadable, 0);
  EXPECT_GT(stored, 0) << "no save landed before a kill";
}

}  // namespace
}  // namespace engine
