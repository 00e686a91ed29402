/*
 * Checks that the player's age decides which ad units are loaded and which content rating and
 * child tag their requests carry. A case stores an age, creates the gate with an empty server
 * address and steps frames until the rewarded advert exists, then reads the last request of the
 * banner, interstitial and rewarded adverts. The gate's statics and the global game define outlive
 * a test, so the fixture puts them in place before a case and clears them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Templates.h"
#include "engine/prefs/Preferences.h"
#include "frame/GameDefine.h"
#include "services/SceneTitle.h"
#include "services/adsdk/BannerView.h"
#include "tests/services/AdsFixture.h"

namespace emberglen {
namespace {

using Gate = PopupOvGoogleFamiliesPolicy;

struct AgeCase {
  const char* name;
  bool gateRequired;
  int storedAge;  // 0: never asked
  const char* rating;
  // An empty optional means the request leaves the tag unset, which is not the same as an explicit
  // false.
  std::optional<bool> childDirected;
  bool plainUnits;
};

// The adverts start when the age gate completes, as at a start of the game: the gate reads the
// stored age, and its completion action initialises the ads.
class AdRequestByAge : public testing::AdsFixture, public ::testing::WithParamInterface<AgeCase> {
 protected:
  // Six different ids, so a mix-up of the advert kind or of the age group shows up in the compared
  // id.
  void SetUp() override {
    AdsFixture::SetUp();
    auto edition = std::make_unique<GameDefineBase>();
    edition->admobBannerID = "banner-plain";
    edition->admobInterstitialID = "interstitial-plain";
    edition->admobRewardID = "reward-plain";
    edition->admobBannerID_under16 = "banner-under16";
    edition->admobInterstitialID_under16 = "interstitial-under16";
    edition->admobRewardID_under16 = "reward-under16";
    GameDefine::gameDefine = std::move(edition);
  }
  void TearDown() override {
    GameDefine::gameDefine.reset();
    Gate::ShowPopup = false;
    Gate::IsComplete = false;
    AdsFixture::TearDown();
  }
};

TEST_P(AdRequestByAge, EveryRequestCarriesTheRatingOfThePlayersAge) {
  const AgeCase& c = GetParam();
  // Age 0 writes neither key, so the gate finds no age. The year goes with the age because the
  // gate adds the years passed since then; 2026 is the fixture clock's year, so 15 stays 15.
  if (c.storedAge > 0) {
    engine::Preferences::Instance().SetInt(Gate::kAgesKey, c.storedAge);
    engine::Preferences::Instance().SetInt(Gate::kInputtedYearKey, 2026);
  }
  Gate::ShowPopup = c.gateRequired;
  Gate::IsComplete = false;
  SceneTitle::isInitComplete = true;
  if (!engine::Templates::Has(Gate::kTemplateName)) Gate::RegisterTemplate();
  // Cleared before the first frame, so the gate has no server to ask and the answer set above by
  // hand is the one under test.
  engine::Templates::Instantiate(Gate::kTemplateName)->GetComponent<Gate>()->ServerURL.clear();
  EXPECT_EQ(admob().banner, nullptr) << "nothing exists before the gate completes";

  // The banner and interstitial pointers are dereferenced below, so this wait relies on the
  // rewarded advert coming last.
  ASSERT_TRUE(StepUntil([] { return admob().rewardBasedVideoAd != nullptr; }, 20));
  EXPECT_TRUE(Gate::IsComplete);
  EXPECT_TRUE(LogContains(std::string("Adapter: ") + adsdk::MobileAds::kAdapterName + " is initialized."));
  EXPECT_TRUE(LogContains(std::string("Adapter: ") + adsdk::MediationPartner::kAdapterName + " is initialized."));
  const std::string units = c.plainUnits ? "plain" : "under16";
  EXPECT_EQ(admob().banner->adUnitId(), "banner-" + units);
  EXPECT_EQ(admob().interstitial->adUnitId(), "interstitial-" + units);
  EXPECT_EQ(admob().rewardBasedVideoAd->adUnitId(), "reward-" + units);
  for (const adsdk::Ad* ad : {static_cast<const adsdk::Ad*>(admob().banner.get()),
                              static_cast<const adsdk::Ad*>(admob().interstitial.get()),
                              static_cast<const adsdk::Ad*>(admob().rewardBasedVideoAd.get())}) {
    ASSERT_TRUE(ad->lastRequest().has_value());
    EXPECT_EQ(ad->lastRequest()->Extra("max_ad_content_rating"), c.rating) << ad->adUnitId();
    EXPECT_EQ(ad->lastRequest()->tagForChildDirectedTreatment(), c.childDirected) << ad->adUnitId();
  }
}

// 15 and 16 lie on the two sides of the unit limit: 15 expects "banner-under16", 16 expects
// "banner-plain". An unknown age gets the under16 units too, but rating T and no child tag, unlike
// age 12.
INSTANTIATE_TEST_SUITE_P(Ages, AdRequestByAge,
                         ::testing::Values(AgeCase{"Age12", true, 12, "G", true, false},
                                           AgeCase{"Age15", true, 15, "T", std::nullopt, false},
                                           AgeCase{"Age16", true, 16, "MA", std::nullopt, true},
                                           AgeCase{"NeverAsked", false, 0, "T", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace emberglen
