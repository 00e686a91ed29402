/*
 * Checks how GlobalSetting turns version texts into comparable numbers and how LoadConfigData
 * fills its static ConfigData. The version tests call the conversions directly. The config tests
 * write a record into a folder of their own, point Resources at it and load. Because the record
 * and the resource root are shared by the whole process, that fixture puts both back after each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/GlobalSetting.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

// The expected number is first * 100000 + second * 100 + third, so 2.13.7 gives 200000 + 1300 + 7
// = 201307.
struct VersionCase {
  const char* text;
  int number;
};

class VersionNumber : public engine::testing::EngineFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionNumber, ThreeWholeNumbersOrZero) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(GlobalSetting::StringToVersionNumber(c.text), c.number) << c.text;
  // 0 is both the result for unreadable text and the true value of 0.0.0, so only the log tells
  // them apart; 0.0.0 is left out of the check for the message.
  if (c.number == 0 && std::string(c.text) != "0.0.0") {
    EXPECT_TRUE(LogContains("is not three whole numbers"));
  }
}

// 99999.0.0 has three whole numbers, but 99999 * 100000 does not fit a 32-bit int, so it must give
// 0 and not a wrapped value. A sign is refused, and a fourth piece is ignored.
INSTANTIATE_TEST_SUITE_P(Texts, VersionNumber,
                         ::testing::Values(VersionCase{"1.2.0", 100200}, VersionCase{"1.0.0", 100000},
                                           VersionCase{"2.13.7", 201307}, VersionCase{"0.0.0", 0},
                                           VersionCase{"1.2", 0}, VersionCase{"", 0}, VersionCase{"1.x.0", 0},
                                           VersionCase{"1..0", 0}, VersionCase{"-1.0.0", 0},
                                           VersionCase{"99999.0.0", 0}, VersionCase{"1.2.3.4", 100203}));

class VersionArray : public engine::testing::EngineFixture {};

TEST_F(VersionArray, ReadsTheFirstThreePieces) {
  EXPECT_EQ(GlobalSetting::StringArrayToVersionNumber({"3", "4", "5"}), 300405);
  EXPECT_EQ(GlobalSetting::StringArrayToVersionNumber({"3", "4"}), 0);
  EXPECT_EQ(GlobalSetting::StringArrayToVersionNumber({}), 0);
}

class ConfigData : public engine::testing::EngineFixture {
 protected:
  void TearDown() override {
    // Both values are static and outlive the test. Without this reset, the next one would read
    // from this test's folder, and the test for an unreadable record would find a version loaded
    // earlier instead of the defaults.
    engine::Resources::SetRoot({});
    GlobalSetting::ConfigData = ConfigJson{};
    EngineFixture::TearDown();
  }

  void UseConfig(const std::string& text) {
    const auto root = dataDir() / "assets";
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // root changes. Opening it again truncates the file, which lets a test call this twice.
    std::ofstream(root / "config.json.android") << text;
    engine::Resources::SetRoot(root);
  }
};

TEST_F(ConfigData, ShippedRecordGivesTheVersionFields) {
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "1.2.0");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100200);
  EXPECT_EQ(GlobalSetting::ConfigData.AppContentVersion, "1.2");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionCode, 10000000);
  EXPECT_EQ(GlobalSetting::FPS, 50);
  EXPECT_EQ(GlobalSetting::LOW_FPS, 30);
}

TEST_F(ConfigData, FieldsAreDerivedFromAppVersionOnEveryLoad) {
  // The stored number 1 and content version "x" must lose to what AppVersion gives: 300405 and
  // "3.4". The version code is the first piece times 10000000.
  UseConfig(R"({"AppVersion": "3.4.5", "AppVersionNumber": 1, "AppContentVersion": "x"})");
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 300405);
  EXPECT_EQ(GlobalSetting::ConfigData.AppContentVersion, "3.4");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionCode, 30000000);
  // The second load must replace the derived fields too, so they cannot be worked out just once.
  UseConfig(R"({"AppVersion": "4.0.1"})");
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 400001);
}

TEST_F(ConfigData, AShortVersionReadsAsZeroWithoutFailing) {
  UseConfig(R"({"AppVersion": "7"})");
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "7");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 0);
  EXPECT_EQ(GlobalSetting::ConfigData.AppContentVersion, "7");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionCode, 70000000);
}

// The expected 1.0.0 and 100000 are the defaults of a fresh ConfigJson. Neither broken JSON nor a
// root without a record may change them or throw.
TEST_F(ConfigData, MissingOrUnreadableRecordKeepsWhatWasThere) {
  UseConfig("{not json");
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "1.0.0");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
  engine::Resources::SetRoot(dataDir() / "empty");
  GlobalSetting::LoadConfigData();
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
}

}  // namespace
}  // namespace emberglen
