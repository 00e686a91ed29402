#include <gtest/gtest.h>

#include <fstream>

#include "game/common/LaneKeyBindings.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

using engine::KeyCode;

struct BindingCase {
  const char* name;
  const char* file;  // nullptr: no file at all
  std::array<KeyCode, 4> expected;
  bool warns;
};

class LaneKeyFiles : public engine::testing::EngineFixture, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(LaneKeyFiles, LoadOrFallBackToTheDefaults) {
  const BindingCase& c = GetParam();
  const auto file = dataDir() / "controls.json";
  if (c.file) std::ofstream(file) << c.file;
  const LaneKeyBindings bindings = LaneKeyBindings::Load(file);
  EXPECT_EQ(bindings.lanes, c.expected);
  EXPECT_EQ(LogContains("using the keys D F J K"), c.warns);
}

constexpr std::array<KeyCode, 4> kDefault{KeyCode::D, KeyCode::F, KeyCode::J, KeyCode::K};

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

TEST(LaneKeyBindings, EachKeyTouchesItsColumn) {
  const LaneKeyBindings bindings;
  EXPECT_EQ(bindings.LaneOf(KeyCode::D), 0);
  EXPECT_EQ(bindings.LaneOf(KeyCode::K), 3);
  EXPECT_FALSE(bindings.LaneOf(KeyCode::Escape).has_value());
}

TEST(LaneKeyBindings, EveryKeyNameReadsBackAsItsKey) {
  for (const char* name : {"A", "Z", "0", "9", "Space", "Left", "Right", "Up", "Down"}) {
    const auto key = LaneKeyBindings::KeyFromName(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(LaneKeyBindings::KeyName(*key), name);
  }
  EXPECT_EQ(LaneKeyBindings::KeyName(KeyCode::Escape), "") << "not a lane key";
}

}  // namespace
}  // namespace emberglen
