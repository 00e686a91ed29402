/*
 * Checks how the four lane keys are read from a controls file and how keys, key names and lanes
 * map to each other. The file tests write some text to controls.json in the fixture's data folder,
 * load it, and compare the lanes and the log; whatever can't be used as a whole must give D F J K.
 * The last tests need no file and ask the bindings directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/common/LaneKeyBindings.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::KeyCode;

struct BindingCase {
  const char* name;
  const char* file;  // nullptr: no file at all
  std::array<KeyCode, 4> expected;
  // A missing file is normal and stays quiet; a file that is there but can't be used must be
  // reported in the log.
  bool warns;
};

class LaneKeyFiles : public engine::testing::EngineFixture, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(LaneKeyFiles, LoadOrFallBackToTheDefaults) {
  const BindingCase& c = GetParam();
  const auto file = dataDir() / "controls.json";
  // A null text writes nothing, which leaves the file missing. The temporary stream closes at the
  // end of this statement, so the text is on disk before Load opens it.
  if (c.file) std::ofstream(file) << c.file;
  const LaneKeyBindings bindings = LaneKeyBindings::Load(file);
  EXPECT_EQ(bindings.lanes, c.expected);
  // Compared both ways, so a warning for a good or missing file fails as well.
  EXPECT_EQ(LogContains("using the keys D F J K"), c.warns);
}

constexpr std::array<KeyCode, 4> kDefault{KeyCode::D, KeyCode::F, KeyCode::J, KeyCode::K};

// Names are read without regard to case, as "a" gives A. One bad entry drops the whole set: in
// "Twice" the valid J and K are not merged with anything, since one key can't serve two lanes.
INSTANTIATE_TEST_SUITE_P(
    Files, LaneKeyFiles,
    ::testing::Values(BindingCase{"Missing", nullptr, kDefault, false},
                      BindingCase{"Rebound", R"({"lanes": ["a", "S", "Left", "9"]})",
                                  {KeyCode::A, KeyCode::S, KeyCode::Left, KeyCode::Num9}, false},
                      BindingCase{"NotJson", "lanes = D F J K", kDefault, true},
                      BindingCase{"ThreeKeys", R"({"lanes": ["D", "F", "J"]})", kDefault, true},
                      BindingCase{"UnknownKey", R"({"lanes": ["D", "F", "J", "Enter?"]})", kDefault, true},
                      BindingCase{"Twice", R"({"lanes": ["D", "D", "J", "K"]})", kDefault, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Hostile files: each falls back to the defaults with one warning, and is left as it was.
using LaneKeyHostileFiles = engine::testing::EngineFixture;

TEST_F(LaneKeyHostileFiles, FallBackToTheDefaultsAndStayAsTheyWere) {
  const auto file = dataDir() / "controls.json";
  // 20000 nested arrays, deep enough to exhaust the stack of a parser that recurses once per
  // level.
  const std::string deep = R"({"lanes": [)" + std::string(20000, '[') + "\"D\"" + std::string(20000, ']') + "]}";
  // 1e400 is beyond the largest double, about 1.8e308. The next two texts are ordinary literals
  // because raw ones would keep \x as written: 0xff never occurs in UTF-8, ESC [2J clears a
  // terminal, and 0xc3 starts a two-byte character that the quote cuts short.
  const std::string cases[] = {deep, R"({"lanes": [1e400, "F", "J", "K"]})",
                               "{\"lanes\": [\"\xff\x1b[2J\", \"F\", \"J\", \"K\"]}",
                               "{\"lanes\": [\"D\xc3\", \"F\", \"J\", \"K\"]}"};
  for (const std::string& text : cases) {
    // Binary mode keeps the bytes exact for the comparison below, and trunc removes the previous
    // case's text.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(LaneKeyBindings::Load(file).lanes, (LaneKeyBindings{}.lanes)) << text.substr(0, 40);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "the file is kept as it was";
  }
  for (const std::string& line : logLines()) {
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << "a raw escape reached the log: " << line;
  }

  // The file has to go first, as a directory can't be created under a name that is taken.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  EXPECT_EQ(LaneKeyBindings::Load(file).lanes, (LaneKeyBindings{}.lanes));
  EXPECT_TRUE(LogContains("not a regular file; using the keys D F J K"));
}

TEST(LaneKeyBindings, EachKeyTouchesItsColumn) {
  const LaneKeyBindings bindings;
  EXPECT_EQ(bindings.LaneOf(KeyCode::D), 0);
  EXPECT_EQ(bindings.LaneOf(KeyCode::K), 3);
  // The lane is optional, so a key outside the bindings gives no value instead of a false column
  // 0.
  EXPECT_FALSE(bindings.LaneOf(KeyCode::Escape).has_value());
}

TEST(LaneKeyBindings, EveryKeyNameReadsBackAsItsKey) {
  // The ends of the letter and digit ranges stand in for the keys between them.
  for (const char* name : {"A", "Z", "0", "9", "Space", "Left", "Right", "Up", "Down"}) {
    const auto key = LaneKeyBindings::KeyFromName(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(LaneKeyBindings::KeyName(*key), name);
  }
  EXPECT_EQ(LaneKeyBindings::KeyName(KeyCode::Escape), "") << "not a lane key";
}

}  // namespace
}  // namespace emberglen
