/*
 * Drives the advert manager against the ad network in a stepped game, one frame being 0.02 s of
 * its clock, and checks what the player, the popups and the analytics see of it. A test sets the
 * network's settings, starts the ads, asks for an advert, then closes it by tapping its overlay or
 * pressing the back key. Closes come from the network as flags that the game polls, so frames have
 * to be stepped between an action and its checks. Settings that decide the first load must be in
 * place before StartAds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "data/LocalizingStringManager.h"
#include "engine/ui/Text.h"
#include "frame/ApplicationManager.h"
#include "frame/PopupCommon.h"
#include "frame/PopupWarning.h"
#include "frame/SceneControlManager.h"
#include "engine/core/SceneManager.h"
#include "tests/services/AdsFixture.h"

namespace emberglen {
namespace {

using testing::AdsFixture;

constexpr RewardInfo kTwentyJewels{RewardType::Jewel, 20, -1};

class AdNetwork : public AdsFixture {
 protected:
  // Starts a rewarded video whose action records the jewels it finds and how often it ran.
  void StartVideo() {
    // ASSERT macros return from the function they stand in, so this helper has to be void, and a
    // failure here ends the helper but not the test that called it.
    ASSERT_TRUE(ads().ShowRewardAd(kTwentyJewels, AdPlacement::Lobby_Jewel, [this] {
      ++actionRuns;
      jewelsInAction = player().GetOwnJewel();
    }));
    ASSERT_TRUE(Showing("RewardedAd"));
  }

  // The last step the player reached, as the conversion event reports it. Both keys must be
  // present: operator[] on a const json object does not add or check a missing one.
  static std::string ConversionStep(const nlohmann::json& event) {
    return event["parameters"]["AD_COMPLETED_STEP_REACHED"];
  }

  // GoogleTest builds a new fixture object for each test, so both fields start afresh.
  int actionRuns = 0;
  // Stays -1 until the action has run, which tells "never ran" apart from "found no jewels".
  int jewelsInAction = -1;
};

TEST_F(AdNetwork, VideoClosedEarlyReportsTheClickedStepAndGrantsNothing) {
  StartAds();
  const int jewels = player().GetOwnJewel();
  StartVideo();
  Step(100);  // 2 of the 5 seconds
  TapOverlay("RewardedAd/AdClose");
  Step(5);

  EXPECT_FALSE(Showing("RewardedAd"));
  const auto conversions = AppEvents("AD_REWARD_CONVERSION_RATE");
  ASSERT_EQ(conversions.size(), 1u);
  EXPECT_EQ(ConversionStep(conversions[0]), "_02ClickedADWatchingButton");
  EXPECT_EQ(conversions[0]["parameters"]["AD_PLACEMENT"], "Lobby_Jewel");
  // The event's value is 0 for an abandoned video and 1 for a completed one.
  EXPECT_EQ(conversions[0]["value"], 0.f);
  EXPECT_EQ(player().GetOwnJewel(), jewels);
  EXPECT_EQ(actionRuns, 0);
  EXPECT_EQ(player().GetTotalRewardAdCount(), 0);
  EXPECT_TRUE(AppEvents("AD_REWARD_WATCHING_COMPLETED").empty());

  // The closed flag is acted on once; the request's action never runs on a later video.
  Step(30);
  EXPECT_EQ(AppEvents("AD_REWARD_CONVERSION_RATE").size(), 1u);
  // This request carries neither a reward nor an action, so a jewel gained or an action run after
  // it could only be left over from the abandoned one.
  ASSERT_TRUE(ads().ShowRewardAd(std::nullopt, AdPlacement::Daily_Spin, nullptr));
  // 260 frames are 5.2 s, so this video runs past its 5 seconds and its close counts as completed.
  Step(260);
  TapOverlay("RewardedAd/AdClose");
  Step(3);
  EXPECT_EQ(actionRuns, 0);
  EXPECT_EQ(player().GetOwnJewel(), jewels) << "the second request granted nothing";
}

TEST_F(AdNetwork, VideoWatchedToItsEndGrantsBeforeTheActionAndReportsCompletion) {
  StartAds();
  const int jewels = player().GetOwnJewel();
  // Starts as true so that the check below fails if the listener never runs; atomic because the
  // listener writes it from another thread.
  std::atomic<bool> closedOnMainThread{true};
  const std::thread::id mainThread = std::this_thread::get_id();
  adsdk::RewardBasedVideoAd::Instance()->OnAdClosed.AddListener(
      [&] { closedOnMainThread = std::this_thread::get_id() == mainThread; });
  StartVideo();
  // 251 frames of 0.02 s make 5.02 s.
  Step(251);  // past the 5 seconds
  EXPECT_EQ(actionRuns, 0) << "nothing before the video is closed";
  TapOverlay("RewardedAd/AdClose");
  // The tap's close arrives on the network's thread and is acted on by the main thread's poll, so
  // the grant is looked for only after some frames.
  Step(2);

  EXPECT_EQ(actionRuns, 1);
  EXPECT_EQ(jewelsInAction, jewels + 20) << "the poll grants before it runs the action";
  EXPECT_EQ(player().GetOwnJewel(), jewels + 20);
  EXPECT_EQ(player().GetTotalRewardAdCount(), 1);
  EXPECT_FALSE(closedOnMainThread) << "the network raises its events on its own thread";
  const auto conversions = AppEvents("AD_REWARD_CONVERSION_RATE");
  ASSERT_EQ(conversions.size(), 1u);
  EXPECT_EQ(ConversionStep(conversions[0]), "_03Completed");
  EXPECT_EQ(conversions[0]["value"], 1.f);
  EXPECT_EQ(AppEvents("AD_REWARD_WATCHING_COMPLETED").size(), 1u);
  EXPECT_EQ(AppEvents("FIRST_TIME_WATCHING_REWARD_AD").size(), 1u);
  const auto earned = AppEvents("JEWEL_EARNED");
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0]["parameters"]["EARNED_BY"], "RewardAD");
  for (const char* name : {"tsl_ad_rv_requested", "tsl_ad_rv_initiated", "tsl_ad_rv_completed"}) {
    const auto sent = Attribution(name);
    ASSERT_EQ(sent.size(), 1u) << name;
    EXPECT_EQ(sent[0]["values"]["tsl_scene"], "Lobby_Jewel") << name;
  }

  // Each flag is seen in one frame only; the next video loaded right after the close.
  Step(30);
  EXPECT_EQ(actionRuns, 1);
  EXPECT_EQ(player().GetOwnJewel(), jewels + 20);
  // One load came from StartAds and the second from the close.
  EXPECT_EQ(admob().rewardBasedVideoAd->loadCount(), 2);
  EXPECT_TRUE(admob().rewardBasedVideoAd->IsLoaded());
  EXPECT_FALSE(admob().isReadyToReward || admob().isReadyToRewardClose);
}

TEST_F(AdNetwork, BackgroundingDuringAVideoIsOnlyLogged) {
  StartAds();
  StartVideo();
  Step(10);
  backend().SetPaused(true);
  // The game is stepped while paused, so the video lives through a frame in the background and not
  // just a change of the flag.
  Step();
  backend().SetPaused(false);
  Step(3);
  EXPECT_TRUE(LogContains("RewardAd leaving application"));
  EXPECT_TRUE(Showing("RewardedAd"));
  EXPECT_EQ(actionRuns, 0);
}

struct NotReadyCase {
  const char* name;
  bool initialised;
  int fillRate;
};

class NoVideoReady : public AdNetwork, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(NoVideoReady, OpensTheNotLoadedWarningAndDropsTheRequest) {
  // Set before StartAds, whose first load already depends on it.
  adsdk::MobileAds::settings().fillRate = GetParam().fillRate;
  if (GetParam().initialised) StartAds();
  EXPECT_FALSE(ads().ShowRewardAd(kTwentyJewels, AdPlacement::Lobby_Jewel, [this] { ++actionRuns; }));
  EXPECT_FALSE(Showing("RewardedAd"));
  EXPECT_TRUE(LogContains("RewardAd Not Loaded!!"));
  auto* warning = dynamic_cast<PopupWarning*>(PopupManager::Instance()->GetCurrentPopup());
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->textWarning->text,
            LocalizingStringManager::Instance()->GetLangValue("Popup_Warning_Ads_Not_Loaded"));
  // The refused request must not leave its callback behind, or a later video could run it.
  EXPECT_FALSE(ads().rewardCallback);
  EXPECT_FALSE(ads().ShowInterstitial(InterstitialADPlcacement::Result));
  // A refused interstitial does not count as shown.
  EXPECT_EQ(ads().showInterstitialCount, 0);
  Step(20);
  EXPECT_EQ(actionRuns, 0);
}

// BeforeInitAds keeps a full fill rate, so only the skipped start explains its refusal; NoFill
// does start the ads, but a rate of 0 gives them nothing to show.
INSTANTIATE_TEST_SUITE_P(Cases, NoVideoReady,
                         ::testing::Values(NotReadyCase{"BeforeInitAds", false, 100},
                                           NotReadyCase{"NoFill", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetwork, InterstitialClosesOnlyAfterItsDelayAndTheNextOneLoads) {
  // With no cap, the second interstitial at the end can follow in the same scene within seconds.
  adsdk::MobileAds::settings().interstitialCapSeconds = 0.f;
  StartAds();
  // Kept for comparing addresses only; the close replaces the object, so it must not be read
  // through afterwards.
  const adsdk::InterstitialAd* first = admob().interstitial.get();
  ASSERT_TRUE(ads().ShowInterstitial(InterstitialADPlcacement::Result));
  EXPECT_TRUE(Showing("InterstitialAd"));
  EXPECT_EQ(ads().showInterstitialCount, 1);
  EXPECT_EQ(player().userData.totalInterstitialAdCount, 1);
  const auto started = AppEvents("AD_INTERSTITIAL_WATCHING_STARTED");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["parameters"]["WHERE"], "Result");
  for (const char* name : {"tsl_ad_interstitial_requested", "tsl_ad_interstitial_impression"}) {
    ASSERT_EQ(Attribution(name).size(), 1u) << name;
    EXPECT_EQ(Attribution(name)[0]["values"]["tsl_scene"], "Result");
  }
  ASSERT_EQ(Attribution("af_ad_impression").size(), 1u);
  EXPECT_EQ(Attribution("af_ad_impression")[0]["values"]["af_ad_type"], "Interstitial");

  Step(80);  // 1.6 s
  TapOverlay("InterstitialAd/AdClose");
  Step(2);
  EXPECT_TRUE(Showing("InterstitialAd")) << "not closable before 2 s";
  EXPECT_TRUE(AppEvents("AD_INTERSTITIAL_WATCHING_COMPLETED").empty());
  Step(15);
  TapOverlay("InterstitialAd/AdClose");
  Step(2);
  EXPECT_FALSE(Showing("InterstitialAd"));
  const auto completed = AppEvents("AD_INTERSTITIAL_WATCHING_COMPLETED");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["parameters"]["WHERE"], "Result");
  ASSERT_EQ(Attribution("tsl_ad_interstitial_exit").size(), 1u);
  EXPECT_NE(admob().interstitial.get(), first) << "a new interstitial was requested on the close";

  // These frames show that the close is reported once, and they give the replacement time to load
  // before it is asked for.
  Step(20);
  EXPECT_EQ(AppEvents("AD_INTERSTITIAL_WATCHING_COMPLETED").size(), 1u);
  ASSERT_TRUE(ads().ShowInterstitial(InterstitialADPlcacement::Retry));
  EXPECT_EQ(ads().showInterstitialCount, 2);
}

// Where the next interstitial is asked for after one was shown: seconds later, scene loads later.
struct CapCase {
  const char* name;
  // Counted from the moment the first interstitial is shown, not from its close.
  float seconds;
  int sceneLoads;
  bool shows;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in CapCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class InterstitialCap : public AdNetwork, public ::testing::WithParamInterface<CapCase> {};

TEST_P(InterstitialCap, HoldsBackTheNextInterstitialAsAdNetworksDo) {
  // Two empty scenes to alternate between, so each load in the loop below really changes the
  // scene.
  engine::SceneManager::Register("CapA", [] {});
  engine::SceneManager::Register("CapB", [] {});
  StartAds();
  ASSERT_TRUE(ads().ShowInterstitial(InterstitialADPlcacement::Result));
  Step(110);  // past the close delay
  TapOverlay("InterstitialAd/AdClose");
  // Waiting for the load leaves the cap as the only reason for a refusal below.
  Step(static_cast<int>(kLoadSeconds / 0.02f) + 5);  // the next one has loaded
  ASSERT_FALSE(Showing("InterstitialAd"));
  for (int load = 0; load < GetParam().sceneLoads; ++load) {
    engine::SceneManager::LoadScene(load % 2 == 0 ? "CapA" : "CapB");
    Step();
  }
  // Takes off the frames already spent since the first show. For 60 s that is about 3000 frames,
  // less 110 for the close delay, less the load's frames and its 5 spare ones. The frames of the
  // scene loads are not taken off, so the request comes slightly late, which the cases leave room
  // for.
  const int waited = static_cast<int>(GetParam().seconds / 0.02f) - 110 - static_cast<int>(kLoadSeconds / 0.02f) - 5;
  // Steps at least one frame even if a case's seconds are already used up.
  Step(std::max(waited, 1));
  EXPECT_EQ(ads().ShowInterstitial(InterstitialADPlcacement::Lobby), GetParam().shows);
  EXPECT_EQ(Showing("InterstitialAd"), GetParam().shows);
  // The first interstitial accounts for one event, so a second appears only when the request was
  // let through.
  EXPECT_EQ(AppEvents("AD_INTERSTITIAL_WATCHING_STARTED").size(), GetParam().shows ? 2u : 1u);
}

// Time and scenes must both allow it: in the same scene 60 s is too soon and 91 s is enough, one
// scene on is refused even after 120 s, and two scenes on is allowed at 120 s but not at 30 s.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialCap,
                         ::testing::Values(CapCase{"SameSceneWithinTheCap", 60.f, 0, false},
                                           CapCase{"SameSceneAfterTheCap", 91.f, 0, true},
                                           CapCase{"TheNextSceneEvenAfterTheCap", 120.f, 1, false},
                                           CapCase{"TwoScenesOnAfterTheCap", 120.f, 2, true},
                                           CapCase{"TwoScenesOnWithinTheCap", 30.f, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetwork, TheBackKeyBelongsToAFullScreenAdvert) {
  testing::RegisterClips({"qorv_popup_open"});
  ApplicationManager::Instance();
  SceneControlManager::currentSceneType = SceneType::Lobby;
  // Press and release get a frame each, so the key is up again before the next call and that call
  // counts as a new press.
  const auto back = [&] {
    PressKey(engine::KeyCode::Escape);
    Step();
    ReleaseKey(engine::KeyCode::Escape);
    Step();
  };
  StartAds();
  ASSERT_TRUE(ads().ShowInterstitial(InterstitialADPlcacement::LobbyTap));
  back();
  EXPECT_TRUE(Showing("InterstitialAd")) << "not closable before 2 s";
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), nullptr) << "the lobby's quit question stays shut";
  // With the two frames of the first press this makes 102 frames, or 2.04 s, just past the close
  // delay.
  Step(100);
  back();
  EXPECT_FALSE(Showing("InterstitialAd"));
  // The press that closes the advert is used up by it and must not also open the quit question.
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), nullptr);
  back();
  EXPECT_NE(dynamic_cast<PopupCommon*>(PopupManager::Instance()->GetCurrentPopup()), nullptr)
      << "with no advert up the key is the game's again";
}

TEST_F(AdNetwork, AFailedLoadIsRetriedOnlyWhenTheNextAdvertIsWanted) {
  // A fill rate of 0 makes both first loads fail.
  adsdk::MobileAds::settings().fillRate = 0;
  StartAds();
  Step(50);
  const adsdk::InterstitialAd* failed = admob().interstitial.get();
  EXPECT_TRUE(admob().isReadyToInterstitialLoadFail);
  EXPECT_TRUE(admob().RewardAdsLoadFail);
  EXPECT_EQ(admob().rewardBasedVideoAd->loadCount(), 1) << "no retry on its own";

  adsdk::MobileAds::settings().fillRate = 100;
  // Still refused although the network can fill again: the request finds the failed advert, and
  // only then is a new one asked for.
  EXPECT_FALSE(ads().ShowInterstitial(InterstitialADPlcacement::Result));
  EXPECT_TRUE(LogContains("interstitial AD Not Loaded!!"));
  EXPECT_NE(admob().interstitial.get(), failed);
  EXPECT_FALSE(admob().isReadyToInterstitialLoadFail);
  EXPECT_FALSE(ads().ShowRewardAd(kTwentyJewels, AdPlacement::Continue, nullptr));
  EXPECT_EQ(admob().rewardBasedVideoAd->loadCount(), 2);
  // Clears the not-loaded warning that the refused video has opened.
  PopupManager::Instance()->CloseAllPopup();

  // The load time in frames, plus two to spare for the result to be noticed.
  Step(static_cast<int>(kLoadSeconds / 0.02f) + 2);
  EXPECT_TRUE(ads().ShowInterstitial(InterstitialADPlcacement::Result));
  Step(110);
  TapOverlay("InterstitialAd/AdClose");
  Step(2);
  // The video asked for again by the refused request has loaded in the meantime.
  EXPECT_TRUE(ads().ShowRewardAd(kTwentyJewels, AdPlacement::Continue, nullptr));
}

}  // namespace
}  // namespace emberglen
