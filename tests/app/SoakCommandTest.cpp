#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::app {
namespace {

namespace fs = std::filesystem;

// A seed whose five runs meet a miss, a continue and a run given up.
constexpr const char* kShortSeed = "2";

struct SoakRun {
  int status = -1;
  std::vector<std::string> lines;
  nlohmann::json figures;
};

// Under the address sanitizer freed blocks wait in a quarantine of up to 256 MB before they are
// reused, so resident memory climbs with every free until it is full, whatever the game holds. The
// soak runs with it off, so its figures are the game's in every build; other builds ignore this.
class NoQuarantine {
 public:
  NoQuarantine() {
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options) saved_ = options;
    const std::string changed = (saved_ ? *saved_ + ":" : std::string()) + "quarantine_size_mb=0";
    setenv("ASAN_OPTIONS", changed.c_str(), 1);
  }
  ~NoQuarantine() {
    if (saved_) setenv("ASAN_OPTIONS", saved_->c_str(), 1);
    else unsetenv("ASAN_OPTIONS");
  }
  NoQuarantine(const NoQuarantine&) = delete;
  NoQuarantine& operator=(const NoQuarantine&) = delete;

 private:
  std::optional<std::string> saved_;
};

SoakRun Soak(int runs, const std::string& seed, const fs::path& dataDir) {
  const NoQuarantine quarantine;
  const engine::testing::ToolRun run = engine::testing::RunTool(
      EMBERGLEN_GAME_BINARY,
      {"soak", "--runs", std::to_string(runs), "--seed", seed, "--data-dir", dataDir.string()});
  SoakRun soak;
  soak.status = run.status;
  std::istringstream out(run.output);
  for (std::string line; std::getline(out, line);) soak.lines.push_back(line);
  if (soak.lines.size() == 1) soak.figures = nlohmann::json::parse(soak.lines[0], nullptr, false);
  return soak;
}

class SoakCommand : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = engine::testing::MakeTempFolder("emberglen-soak-test"); }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// Started as a player starts the game, on a fresh folder: title, tutorial, lobby and five runs,
// reported in one line whose counts agree with each other.
TEST_F(SoakCommand, FiveRunsFromAFreshStart) {
  const SoakRun soak = Soak(5, kShortSeed, folder_ / "data");
  ASSERT_EQ(soak.status, 0);
  ASSERT_EQ(soak.lines.size(), 1u) << "exactly one line on stdout";
  const nlohmann::json& f = soak.figures;
  ASSERT_TRUE(f.is_object()) << soak.lines[0];
  EXPECT_EQ(f["runs"], 5);
  EXPECT_GE(f["game_overs"].get<int>(), 1);
  EXPECT_GE(f["continues"].get<int>(), 1);
  EXPECT_EQ(f["continues"].get<int>(), f["continues_jewel"].get<int>() + f["continues_ad"].get<int>());
  // A run either clears or ends at a continue offer that was declined.
  EXPECT_LE(f["clears"].get<int>(), 5);
  EXPECT_GE(f["game_overs"].get<int>() - f["continues"].get<int>(), 5 - f["clears"].get<int>());
  EXPECT_GT(f["jewels_earned"].get<int>(), 0);
  EXPECT_GE(f["jewels"].get<int>(), 0);
  EXPECT_GT(f["frames"].get<int>(), 5 * 500);
  EXPECT_GT(f["rss_kb_after_last_run"].get<long>(), 0);
  EXPECT_GE(f["peak_rss_kb"].get<long>(), f["rss_kb_after_last_run"].get<long>());
  EXPECT_TRUE(f["rss_kb_after_run_20"].is_null()) << "fewer than twenty runs";
  // Every picture and colour the session showed is committed.
  std::ifstream logFile(folder_ / "data" / "emberglen.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.find("missing sprite"), std::string::npos) << log;
  EXPECT_EQ(log.find("palette"), std::string::npos) << log;
}

// The bot's choices and the game's draws both follow the seed: the same seed plays the same
// session, frame for frame; another seed plays another.
TEST_F(SoakCommand, SameSeedPlaysTheSameSession) {
  const auto counts = [](nlohmann::json f) {
    for (const char* memory : {"peak_rss_kb", "rss_kb_after_run_20", "rss_kb_after_last_run"}) f.erase(memory);
    return f;
  };
  const SoakRun first = Soak(2, "11", folder_ / "a");
  const SoakRun again = Soak(2, "11", folder_ / "b");
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(counts(first.figures), counts(again.figures));
  const SoakRun other = Soak(2, "12", folder_ / "c");
  ASSERT_EQ(other.status, 0);
  EXPECT_NE(counts(first.figures)["frames"], counts(other.figures)["frames"]);
}

// Two hundred runs in one process: what it holds after the last run stays within a tenth of what
// it held after the twentieth. Takes several minutes; run with EMBERGLEN_LONG_TESTS=1.
TEST_F(SoakCommand, LongSoakHoldsItsMemory) {
  if (!std::getenv("EMBERGLEN_LONG_TESTS")) GTEST_SKIP() << "set EMBERGLEN_LONG_TESTS=1 for the 200-run soak";
  const SoakRun soak = Soak(200, "200", folder_ / "data");
  ASSERT_EQ(soak.status, 0);
  const nlohmann::json& f = soak.figures;
  ASSERT_TRUE(f.is_object());
  EXPECT_EQ(f["runs"], 200);
  const long atTwenty = f["rss_kb_after_run_20"].get<long>();
  const long atLast = f["rss_kb_after_last_run"].get<long>();
  EXPECT_LE(atLast, atTwenty + atTwenty / 10) << "after run 20: " << atTwenty << " kB, after run 200: " << atLast;
}

}  // namespace
}  // namespace emberglen::app
