/*
 * Checks that the ad unit ids follow the player's age, that both editions load a full set of ids
 * from their settings, and that a missing settings file leaves ids empty and is logged. The static
 * GameDefine accessors read the shared gameDefine object and the age kept by
 * PopupOvGoogleFamiliesPolicy. Both outlive a single test, so the fixture puts them back after
 * each one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "frame/EditionSettings.h"
#include "frame/GameDefine.h"
#include "frame/GameDefine_Emberglen.h"
#include "frame/GameDefine_Lumenspire.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "tests/support/EngineFixture.h"

namespace emberglen {
namespace {

class GameDefineTest : public engine::testing::EngineFixture {
 protected:
  // Resets the edition and the age while the engine is still up: SetAge creates a game object, so
  // it has to run before the base class tears down.
  void TearDown() override {
    GameDefine::gameDefine.reset();
    SetAge(0);
    EngineFixture::TearDown();
  }

  // The age as the gate would hold it after the player typed it.
  void SetAge(int age) {
    // The age is set through the popup's own input handler, as text. The holder can go straight
    // away because Age() is static and keeps the value without it.
    engine::GameObject* holder = engine::GameObject::Create("Gate");
    holder->AddComponent<PopupOvGoogleFamiliesPolicy>()->OnInputAgeChanged(std::to_string(age));
    engine::Destroy(holder);
  }
};

TEST_F(GameDefineTest, AdUnitsFollowTheAgeFromTheGate) {
  GameDefine::gameDefine = std::make_unique<GameDefine_Emberglen>(
      EditionSettings::FromJson("Test", {{"admobBannerID", "banner"},
                                         {"admobInterstitialID", "interstitial"},
                                         {"admobRewardID", "reward"},
                                         {"admobBannerID_under16", "banner-u16"},
                                         {"admobInterstitialID_under16", "interstitial-u16"},
                                         {"admobRewardID_under16", "reward-u16"}}));
  struct Case {
    int age;
    const char* suffix;
  };
  // 16 is the first age that gets the regular ids, and 0, the value TearDown restores, counts as
  // under 16. The ages go down and up again on one edition object, so ids remembered from an
  // earlier age would fail.
  for (const Case c : {Case{16, ""}, Case{15, "-u16"}, Case{0, "-u16"}, Case{12, "-u16"}, Case{40, ""}}) {
    SCOPED_TRACE(c.age);
    SetAge(c.age);
    EXPECT_EQ(PopupOvGoogleFamiliesPolicy::Age(), c.age);
    EXPECT_EQ(GameDefine::admobBannerId(), std::string("banner") + c.suffix);
    EXPECT_EQ(GameDefine::admobInterstitialId(), std::string("interstitial") + c.suffix);
    EXPECT_EQ(GameDefine::admobRewardId(), std::string("reward") + c.suffix);
  }
}

TEST_F(GameDefineTest, EditionsReadTheirServiceIdsFromTheShippedSettings) {
  const GameDefine_Emberglen emberglen;
  const GameDefine_Lumenspire lumenspire;
  EXPECT_EQ(emberglen.gameName, "Emberglen");
  EXPECT_EQ(emberglen.buildName, "Emberglen");
  EXPECT_EQ(emberglen.keyaliasName, "emberglen");
  EXPECT_EQ(lumenspire.gameName, "Lumenspire");
  EXPECT_EQ(lumenspire.buildName, "Lumenspire");
  EXPECT_EQ(lumenspire.keyaliasName, "lumenspire");
  for (const GameDefineBase* edition :
       {static_cast<const GameDefineBase*>(&emberglen), static_cast<const GameDefineBase*>(&lumenspire)}) {
    SCOPED_TRACE(edition->gameName);
    for (const std::string* id :
         {&edition->packageName, &edition->iosAppId, &edition->familyPolicyProjectID, &edition->admobAppID,
          &edition->admobBannerID, &edition->admobInterstitialID, &edition->admobRewardID,
          &edition->admobBannerID_under16, &edition->admobInterstitialID_under16, &edition->admobRewardID_under16}) {
      EXPECT_FALSE(id->empty());
    }
    EXPECT_EQ(edition->oneSignalAppID.size(), 36u) << "a UUID";
    ASSERT_EQ(edition->crossPromotionKey.size(), 4u);
    // The cast matters because std::isupper is undefined for negative values, which a plain char
    // can hold.
    for (const char c : edition->crossPromotionKey) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)));
    ASSERT_FALSE(edition->gameLogServerKey.empty());
    for (const char c : edition->gameLogServerKey) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)));
  }
  EXPECT_NE(emberglen.packageName, lumenspire.packageName);
  EXPECT_NE(emberglen.familyPolicyProjectID, lumenspire.familyPolicyProjectID);
  // Looked up after both editions have been constructed, so a complaint from either would be
  // found.
  EXPECT_FALSE(LogContains("edition settings")) << "every field is in both files";

  const bool lumenspireBuild = GameDefine::editionName() == std::string("Lumenspire");
  // Lets the test pass in a build of either edition. The cast gives both branches a common base
  // type; the two sibling classes could not be mixed in one conditional otherwise.
  const GameDefineBase& configured = lumenspireBuild ? static_cast<const GameDefineBase&>(lumenspire) : emberglen;
  EXPECT_EQ(GameDefine::gameName(), configured.gameName);
  EXPECT_EQ(GameDefine::gamePackageName(), configured.packageName);
  EXPECT_EQ(GameDefine::familyPolicyProjectID(), configured.familyPolicyProjectID);
}

TEST_F(GameDefineTest, MissingSettingsLeaveTheIdsEmptyAndSaySo) {
  const GameDefine_Emberglen edition(EditionSettings("NoSuchEdition"));
  // The name does not come from the settings, so it survives their absence while the ids read from
  // them stay empty.
  EXPECT_EQ(edition.gameName, "Emberglen");
  EXPECT_TRUE(edition.packageName.empty());
  EXPECT_TRUE(edition.admobRewardID_under16.empty());
  EXPECT_TRUE(LogContains("edition settings NoSuchEdition"));
}

}  // namespace
}  // namespace emberglen
