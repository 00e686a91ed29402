/*
 * Keeps the local ad network's state in one process-wide Runtime, whose worker, overlay, settings
 * and rewarded ad are made on first use. Initialize marks the network started at once, lets the
 * worker gather the adapter states and posts the result back to the main thread. Loads draw their
 * fill here, and interstitials ask the cap before a show and restart it after one. Shutdown
 * empties the runtime, and later calls build it up again.
 */
#include "services/adsdk/MobileAds.h"

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/AdWorker.h"
#include "services/adsdk/MediationPartner.h"
#include "services/adsdk/RewardBasedVideoAd.h"

namespace emberglen::adsdk {
namespace {

constexpr float kPointsAcross = 360.f;

struct Runtime {
  // Declared first, so left to itself it would be destroyed last, after the generator its jobs
  // draw from; hence the reset in the destructor.
  std::unique_ptr<AdWorker> worker;
  engine::Ref<AdOverlay> overlay;
  std::shared_ptr<RewardBasedVideoAd> rewarded;
  std::optional<AdNetworkSettings> settings;
  // Drawn from on the worker only; fixed, so runs with a partial fill rate repeat.
  std::mt19937 random{0x5EEDu};
  // Expires at Shutdown, so a completion posted before it never runs after it.
  std::shared_ptr<char> session = std::make_shared<char>(0);
  bool initialized = false;
  bool pauseOnBackground = false;
  // When and in which scene load the last interstitial showed; none yet.
  std::optional<double> lastInterstitialAt;
  int lastInterstitialScene = 0;

  // The worker outlives a process that exits without tearing its engine down; joined here.
  ~Runtime() { worker.reset(); }
};

Runtime& TheRuntime() {
  static Runtime runtime;
  return runtime;
}

}  // namespace

void MobileAds::SetiOSAppPauseOnBackground(bool pause) { TheRuntime().pauseOnBackground = pause; }

bool MobileAds::iOSAppPauseOnBackground() { return TheRuntime().pauseOnBackground; }

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> initCompleteAction) {
  Runtime& runtime = TheRuntime();
  runtime.initialized = true;
  Overlay();
  Worker().Post(engine::Time::unscaledTime(), [session = std::weak_ptr<char>(runtime.session),
                                               action = std::move(initCompleteAction)]() mutable {
    // Read on the worker, so a partner initialised after this call but before the job runs still
    // counts as ready.
    const bool partnerReady = MediationPartner::IsInitialized();
    std::map<std::string, AdapterStatus> adapters;
    adapters[kAdapterName] = {AdapterState::Ready, "house adverts from the game's catalogue"};
    adapters[MediationPartner::kAdapterName] = {partnerReady ? AdapterState::Ready : AdapterState::NotReady,
                                                partnerReady ? "ready" : "the partner was not initialised"};
    InitializationStatus status(std::move(adapters));
    engine::MainThread::Post([session, action = std::move(action), status = std::move(status)] {
      if (!session.expired() && action) action(status);
    });
  });
}

bool MobileAds::IsInitialized() { return TheRuntime().initialized; }

AdNetworkSettings& MobileAds::settings() {
  Runtime& runtime = TheRuntime();
  if (!runtime.settings) runtime.settings = AdNetworkSettings::Load();
  return *runtime.settings;
}

// A 1080 x 1920 screen gives 1080 / 360 = 3 pixels per point; the floor of 1 keeps the result
// above zero when the screen has no size.
float MobileAds::PixelsPerPoint() {
  const engine::Vector2 screen = engine::Platform::screenSize();
  return std::max(1.f, std::min(screen.x, screen.y)) / kPointsAcross;
}

void MobileAds::Shutdown() {
  Runtime& runtime = TheRuntime();
  // The worker goes first, so none of its jobs run while the rest is cleared.
  // lastInterstitialScene can stay, as it is read only when lastInterstitialAt is set.
  runtime.worker.reset();
  runtime.rewarded.reset();
  runtime.settings.reset();
  runtime.overlay = nullptr;
  runtime.session = std::make_shared<char>(0);
  runtime.initialized = false;
  runtime.pauseOnBackground = false;
  runtime.lastInterstitialAt.reset();
  MediationPartner::Reset();
}

bool MobileAds::InterstitialCapped() {
  const Runtime& runtime = TheRuntime();
  if (!runtime.lastInterstitialAt) return false;
  const AdNetworkSettings& cap = settings();
  // Shown at 100 s with a cap of 30, the next is held back until 130 s.
  if (engine::Time::unscaledTime() - *runtime.lastInterstitialAt < cap.interstitialCapSeconds) return true;
  // Shown at load count 4, the next is also held back at 5 and allowed again at 6.
  return cap.interstitialCapAroundSceneChange && engine::SceneManager::loadCount() == runtime.lastInterstitialScene + 1;
}

void MobileAds::InterstitialShown() {
  Runtime& runtime = TheRuntime();
  runtime.lastInterstitialAt = engine::Time::unscaledTime();
  runtime.lastInterstitialScene = engine::SceneManager::loadCount();
}

AdWorker& MobileAds::Worker() {
  Runtime& runtime = TheRuntime();
  if (!runtime.worker) runtime.worker = std::make_unique<AdWorker>();
  Overlay();
  return *runtime.worker;
}

AdOverlay& MobileAds::Overlay() {
  Runtime& runtime = TheRuntime();
  if (!runtime.overlay) runtime.overlay = AdOverlay::Create();
  return *runtime.overlay.get();
}

bool MobileAds::IsFullScreenAdOpen() {
  const AdOverlay* overlay = TheRuntime().overlay.get();
  return overlay && overlay->IsFullScreenOpen();
}

std::shared_ptr<RewardBasedVideoAd> MobileAds::RewardedVideo() {
  Runtime& runtime = TheRuntime();
  if (!runtime.rewarded) runtime.rewarded = std::make_shared<RewardBasedVideoAd>();
  return runtime.rewarded;
}

std::optional<uint32_t> MobileAds::DrawFill(int fillRate) {
  Runtime& runtime = TheRuntime();
  // Rolls 0 to 99, so a rate of 100 always fills and 0 never does; at 70, a roll of 69 fills and
  // 70 does not.
  const int roll = std::uniform_int_distribution<int>(0, 99)(runtime.random);
  if (roll >= fillRate) return std::nullopt;
  return static_cast<uint32_t>(runtime.random());
}

}  // namespace emberglen::adsdk
