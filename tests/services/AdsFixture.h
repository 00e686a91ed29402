/*
 * Gives the ad tests a running engine with short advert loads, and helpers to start the adverts,
 * tap their overlay and read back what was reported. A test calls StartAds before it uses anything
 * the adapter loads; taps then go through the overlay's objects, and events are read from the JSON
 * line files in the data folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "frame/PopupList.h"
#include "frame/PopupManager.h"
#include "services/AdNetworkManager.h"
#include "services/AdNetwork_Admob.h"
#include "services/PopupOvGoogleFamiliesPolicy.h"
#include "services/adsdk/InterstitialAd.h"
#include "services/adsdk/MediationPartner.h"
#include "services/adsdk/MobileAds.h"
#include "services/adsdk/RewardBasedVideoAd.h"
#include "tests/song/SoundTestClips.h"
#include "tests/support/EngineFixture.h"

namespace emberglen::testing {

// The game's own ad adapter on the local network, with short loads. Adverts on the overlay are
// used through real taps.
class AdsFixture : public engine::testing::EngineFixture {
 protected:
  static constexpr float kLoadSeconds = 0.1f;

  void SetUp() override {
    EngineFixture::SetUp();
    RegisterClips({"qorv_common_click", "qorv_lobby_jewel_get"});
    PopupOvGoogleFamiliesPolicy::ShowPopup = false;
    PopupList::Instance();
    adsdk::MobileAds::settings().loadSeconds = kLoadSeconds;
  }

  static AdNetworkManager& ads() { return *AdNetworkManager::Instance(); }
  // Usable only while the manager holds an AdNetwork_Admob; with another adapter the cast yields
  // null, so a test that swaps the adapter must not call it.
  static AdNetwork_Admob& admob() { return *dynamic_cast<AdNetwork_Admob*>(ads().adNetwork.get()); }
  static PlayerDataManager& player() { return *PlayerDataManager::Instance(); }

  // InitAds and the frames until every advert kind has loaded (or failed to).
  void StartAds() {
    ads().InitAds();
    ASSERT_TRUE(StepUntil([] { return admob().rewardBasedVideoAd != nullptr; }, 10));
    // 0.1 / 0.02 is about 5 frames. The cast may cut a quotient just under 5 down to 4, and the 2
    // extra frames make up for it.
    Step(static_cast<int>(kLoadSeconds / 0.02f) + 2);
  }

  engine::GameObject* Overlay(std::string_view path) const {
    return Find(std::string("AdOverlay/") + std::string(path));
  }
  bool Showing(std::string_view panel) const {
    const engine::GameObject* object = Overlay(panel);
    // A missing object counts as not showing, the same as a hidden one.
    return object && object->activeInHierarchy();
  }

  // A tap on an overlay object: its units are window pixels, the fixture's taps reference units.
  void TapOverlay(std::string_view path) {
    const engine::GameObject* target = Overlay(path);
    ASSERT_NE(target, nullptr) << path;
    // The width alone gives the factor for both axes. A 540 pixel window on the 1080 unit
    // reference gives 2, so a point at (270, 37.5) is tapped at (540, 75).
    const float referencePerPixel = referenceResolution_.x / engine::Platform::screenSize().x;
    Tap(target->transform().worldRect().center() * referencePerPixel);
  }

  // Reads the file from its start on each call, so the result holds all events of that name so
  // far, in written order. A file that does not exist yet gives an empty list.
  static std::vector<nlohmann::json> Lines(const char* sink, std::string_view name) {
    std::vector<nlohmann::json> found;
    std::ifstream in(engine::Platform::dataFolder() / sink);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == name) found.push_back(event);
    }
    return found;
  }
  static std::vector<nlohmann::json> AppEvents(std::string_view name) { return Lines("analytics.jsonl", name); }
  static std::vector<nlohmann::json> Attribution(std::string_view name) { return Lines("attribution.jsonl", name); }
};

}  // namespace emberglen::testing
