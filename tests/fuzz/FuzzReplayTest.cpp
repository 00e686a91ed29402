/*
 * Replays stored inputs through every registered fuzz target in an ordinary test run. InputsOf
 * gathers a target's files from its own folders and from the patterns in seeds.txt, and Read hands
 * over their raw bytes. A second test walks the folders the other way round, from disk to target
 * names. The replay has no expectation about results: surviving the call is the check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTargets.h"

namespace emberglen::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = EMBERGLEN_SOURCE_DIR;

// Binary mode keeps the bytes exactly as stored. A file that can't be opened reads as empty, so a
// lost seeds.txt simply adds no inputs.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A leading star matches by ending, so "*.json" takes "a.json"; any other pattern must equal the
// whole name.
bool Matches(const std::string& name, const std::string& pattern) {
  if (pattern.starts_with("*")) return name.ends_with(pattern.substr(1));
  return name == pattern;
}

// The files a target starts from and must survive: its committed seeds, the findings kept as
// regressions, and the shipped files tests/fuzz/seeds.txt names for it.
std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> inputs;
  for (const char* kept : {"corpus", "regressions"}) {
    const fs::path folder = kSource / "tests/fuzz" / kept / target;
    // A target without kept findings has no such folder, which is fine.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) inputs.push_back(entry.path());
  }
  std::istringstream seeds(Read(kSource / "tests/fuzz/seeds.txt"));
  for (std::string line; std::getline(seeds, line);) {
    std::istringstream fields(line);
    std::string name, folder, pattern;
    // Skips notes, lines with fewer than three fields and lines for other targets.
    if (line.starts_with("#") || !(fields >> name >> folder >> pattern) || name != target) continue;
    // A folder that doesn't exist throws here and fails the test, so a stale line in seeds.txt is
    // noticed.
    for (const auto& entry : fs::directory_iterator(kSource / folder)) {
      if (entry.is_regular_file() && Matches(entry.path().filename().string(), pattern)) inputs.push_back(entry.path());
    }
  }
  return inputs;
}

class FuzzReplay : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrEnabled(false); }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

// Every input runs to its end under the sanitizers of this build; a kept finding that crashes
// again fails the suite here, without the fuzzer.
TEST_F(FuzzReplay, EveryTargetSurvivesItsSeedsAndKeptFindings) {
  ASSERT_FALSE(Targets().empty());
  for (const Target& target : Targets()) {
    const std::vector<fs::path> inputs = InputsOf(target.name);
    EXPECT_FALSE(inputs.empty()) << target.name << " has no seed to start from";
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      const std::string bytes = Read(input);
      target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
  }
}

TEST_F(FuzzReplay, EveryKeptFolderBelongsToATarget) {
  std::set<std::string> names;
  for (const Target& target : Targets()) names.insert(target.name);
  for (const char* kept : {"corpus", "regressions"}) {
    const fs::path folder = kSource / "tests/fuzz" / kept;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // InputsOf looks folders up by target name, so a misspelt or left-over folder would
      // otherwise go unreplayed without a word.
      EXPECT_TRUE(names.contains(entry.path().filename().string())) << entry.path() << " names no target";
    }
  }
}

}  // namespace
}  // namespace emberglen::fuzz
