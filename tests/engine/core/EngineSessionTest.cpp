/*
 * Checks what an engine session keeps on disk and takes from its surroundings: preferences, device
 * id, log file, language and the opening of web addresses. RestartEngine stands for closing and
 * reopening the game over the same data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using EngineSession = testing::EngineFixture;

TEST_F(EngineSession, PreferencesDeviceIdAndLogOutliveARestart) {
  const std::string deviceId = Platform::deviceUniqueIdentifier();
  EXPECT_GE(deviceId.size(), 32u);
  Preferences::Instance().SetString("UserData", "{\"jewel\":120}");
  Preferences::Instance().SetInt("AgeChecked", 1);  // not saved explicitly: shutdown keeps it
  Log::Info("first session line");
  RestartEngine();
  EXPECT_EQ(Preferences::Instance().GetString("UserData"), "{\"jewel\":120}");
  EXPECT_EQ(Preferences::Instance().GetInt("AgeChecked"), 1);
  EXPECT_EQ(Platform::deviceUniqueIdentifier(), deviceId);
  // Read after the restart, so the second session must not have emptied the log of the first.
  std::ifstream logFile(Platform::dataFolder() / "emberglen.log");
  std::stringstream text;
  text << logFile.rdbuf();
  EXPECT_NE(text.str().find("first session line"), std::string::npos);
}

TEST_F(EngineSession, LanguageComesFromTheOptionElseTheEnvironment) {
  EXPECT_EQ(Platform::systemLanguage(), "en");
  // The option takes effect only through the restart that follows.
  options_.platform.language = "zh_TW";
  RestartEngine();
  EXPECT_EQ(Platform::systemLanguage(), "zh_TW");

  struct Case {
    const char* lcAll;
    const char* lang;
    const char* expected;
  };
  // LC_ALL wins over LANG, but an empty value counts as unset. Encoding and modifier are cut off,
  // so "sr_RS@latin" gives "sr_RS"; "C" or nothing at all falls back to "en".
  for (const Case& c : {Case{"", "ko_KR.UTF-8", "ko_KR"}, Case{"th_TH.UTF-8", "en_US.UTF-8", "th_TH"},
                        Case{"", "C", "en"}, Case{"", "", "en"}, Case{"", "sr_RS@latin", "sr_RS"}}) {
    setenv("LC_ALL", c.lcAll, 1);
    // Cleared so that the machine's own setting cannot decide a case.
    unsetenv("LC_MESSAGES");
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(Platform::LanguageFromEnvironment(), c.expected) << c.lcAll << " / " << c.lang;
  }
  unsetenv("LC_ALL");
  unsetenv("LANG");
}

TEST_F(EngineSession, OnlyWebAddressesAreOpened) {
  EXPECT_TRUE(Platform::OpenURL("https://example.org/store?id=1"));
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "--help", ""}) {
    EXPECT_FALSE(Platform::OpenURL(refused)) << refused;
  }
  // The backend records what reaches it, which shows that refused addresses were stopped earlier
  // and not just reported as false.
  EXPECT_EQ(backend().openedUrls(), (std::vector<std::string>{"https://example.org/store?id=1"}));
}

}  // namespace
}  // namespace engine
