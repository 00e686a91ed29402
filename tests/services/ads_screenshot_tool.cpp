// Shows a house advert of the local ad network in a real window over a lobby-like screen with a
// popup open, and writes a PNG of it:
//   ads_screenshot_tool OUT.png interstitial|rewarded|banner SECONDS WIDTHxHEIGHT LANG
// SECONDS: how long the advert has been up. Exits 3 when a label holds a character no font draws
// and 4 when the table lacks one of the adverts' texts, naming them.
#include <filesystem>
#include <iostream>
#include <string>

#include "data/LocalizingStringManager.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/DefaultSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupList.h"
#include "frame/PopupManager.h"
#include "frame/PopupWarning.h"
#include "frame/TitleBackdrop.h"
#include "frame/UIManager.h"
#include "services/AdNetworkManager.h"
#include "services/AdNetwork_Admob.h"
#include "services/adsdk/MobileAds.h"
#include "services/adsdk/RewardBasedVideoAd.h"
#include "tests/support/MissingGlyphs.h"

namespace {

using namespace emberglen;

constexpr const char* kAdKeys[] = {"Ad_Badge", "Ad_Play_Now", "Ad_Reward_Countdown", "Ad_Reward_Granted",
                                   "Ad_Tile_Caption"};

void Pump(engine::Engine& game, double seconds) {
  const double until = engine::Time::unscaledTime() + seconds;
  while (engine::Time::unscaledTime() < until) game.Step();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: ads_screenshot_tool OUT.png interstitial|rewarded|banner SECONDS WIDTHxHEIGHT LANG\n";
    return 2;
  }
  const std::string mode = argv[2];
  const double seconds = std::stod(argv[3]);
  engine::DesktopOptions desktop;
  if (std::sscanf(argv[4], "%dx%d", &desktop.width, &desktop.height) != 2) return 2;
  // The ad network's worker keeps to the game's clock too.
  // Each frame is a fiftieth of a second of the game's clock, however fast it is drawn.
  desktop.fixedStep = 1.0 / 50;
  std::string error;
  auto backend = engine::CreateDesktopBackend(desktop, &error);
  if (!backend) {
    std::cerr << "no window: " << error << "\n";
    return 1;
  }
  engine::EngineOptions options;
  const std::filesystem::path out = argv[1];
  options.platform.dataFolder = out.parent_path() / (out.stem().string() + "-data");
  std::error_code ignored;
  std::filesystem::remove_all(options.platform.dataFolder, ignored);
  options.platform.language = argv[5];
  engine::Engine game(std::move(backend), options);
  engine::InstallDefaultSystems(game);

  engine::GameObject* screen = engine::GameObject::Create("Lobby");
  screen->AddComponent<engine::Canvas>();
  screen->AddComponent<engine::CanvasScaler>();
  screen->AddComponent<DynamicCanvasScaler>();
  TitleBackdrop::Build(screen);
  TitleBackdrop::GameTitle(screen, TitleBackdrop::kTitlePosition);
  UIManager::Instance()->SetJewelCurrencyLayer(true, true);
  UIManager::Instance()->SetGetJewelByAdLayer(false);
  PopupList::Instance();
  if (mode != "banner") {
    static_cast<PopupWarning*>(PopupManager::Instance()->Open(PopupType::PopupWarning))
        ->SetData(WarningMessageType::Not_Enough_Jewel);
  }

  adsdk::MobileAds::settings().loadSeconds = 0.05f;
  AdNetworkManager* ads = AdNetworkManager::Instance();
  ads->InitAds();
  auto* admob = dynamic_cast<AdNetwork_Admob*>(ads->adNetwork.get());
  for (int frame = 0; frame < 500 && !(admob->rewardBasedVideoAd && admob->rewardBasedVideoAd->IsLoaded()); ++frame) {
    Pump(game, 0.01);
  }
  bool shown = false;
  if (mode == "interstitial") shown = ads->ShowInterstitial(InterstitialADPlcacement::Result);
  if (mode == "rewarded") shown = ads->ShowRewardAd(std::nullopt, AdPlacement::Lobby_Jewel, nullptr);
  if (mode == "banner") {
    ads->ShowBannerAd();
    shown = true;
  }
  if (!shown) {
    std::cerr << "no advert was shown\n";
    return 1;
  }
  Pump(game, seconds);
  game.ScheduleScreenshot(engine::Time::frameCount() + 2, out);
  for (int frame = 0; frame < 4; ++frame) game.Step();
  engine::GameObject* overlay = nullptr;
  for (const auto& root : game.world().roots()) {
    if (root->name() == "AdOverlay") overlay = root.get();
  }
  const int broken = overlay ? engine::testing::ReportMissingGlyphs(*overlay) : 0;
  int untranslated = 0;
  for (const char* key : kAdKeys) {
    if (LocalizingStringManager::Instance()->HasKey(key)) continue;
    std::cout << "no text for " << key << std::endl;
    ++untranslated;
  }
  if (!std::filesystem::exists(out)) return 1;
  if (broken > 0) return 3;
  return untranslated == 0 ? 0 : 4;
}
