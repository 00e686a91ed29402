#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "services/adsdk/AdNetworkSettings.h"
#include "services/adsdk/InitializationStatus.h"

namespace emberglen::adsdk {

class AdOverlay;
class AdWorker;
class RewardBasedVideoAd;

// The local ad network: our own stand-in for a mobile ad SDK, showing house adverts (catalogue
// songs dressed in tile designs) on an overlay of the game window. Everything is called on the
// main thread; ad events are raised on the network's worker thread (see AdWorker).
class MobileAds {
 public:
  static constexpr const char* kAdapterName = "emberglen.adsdk.HouseAds";
  static constexpr const char* kNoFill = "No fill";

  // On a phone the game is paused while an advert covers it; the desktop keeps it running, so
  // the setting is only kept.
  static void SetiOSAppPauseOnBackground(bool pause);
  static bool iOSAppPauseOnBackground();
  // Starts the network. `initCompleteAction` runs on the main thread, at the start of the frame
  // after the worker reported the state of every mediation adapter.
  static void Initialize(std::function<void(const InitializationStatus&)> initCompleteAction);
  static bool IsInitialized();
  // The network's settings: the shipped file at first use, then whatever tests set.
  static AdNetworkSettings& settings();
  // Window pixels per point: the narrower side of the screen is 360 points.
  static float PixelsPerPoint();
  // Stops the worker (joined), forgets every advert and handler and rereads the settings at the
  // next use. Also run when the overlay goes with its engine.
  static void Shutdown();

  // SDK side. The worker and the overlay start on first use.
  static AdWorker& Worker();
  static AdOverlay& Overlay();
  // Whether a full-screen advert covers the game; asking never starts the overlay.
  static bool IsFullScreenAdOpen();
  static std::shared_ptr<RewardBasedVideoAd> RewardedVideo();
  // Worker: whether a load at this fill rate gets an advert, and which house advert it is.
  static std::optional<uint32_t> DrawFill(int fillRate);
  // Whether the frequency cap holds interstitials back now; a held-back show simply gets no fill.
  static bool InterstitialCapped();
  static void InterstitialShown();
};

}  // namespace emberglen::adsdk
