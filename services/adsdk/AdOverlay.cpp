/*
 * Hosts the ad network's banner and full-screen panels on one canvas that survives scene changes,
 * and drives the network from the frame loop. Show requests go to a panel unless a full-screen
 * advert is already open. LateUpdate syncs the banner, advances the worker to the current time and
 * books the next wake-up.
 */
#include "services/adsdk/AdOverlay.h"

#include <optional>
#include <utility>

#include "engine/core/FrameRequests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/BackKeyRouter.h"
#include "engine/ui/Canvas.h"
#include "services/adsdk/AdWorker.h"
#include "services/adsdk/BannerAdPanel.h"
#include "services/adsdk/BannerView.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen::adsdk {

AdOverlay* AdOverlay::Create() {
  engine::GameObject* root = engine::GameObject::Create(kName);
  engine::DontDestroyOnLoad(root);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  auto* overlay = root->AddComponent<AdOverlay>();
  // The panels are used without null checks, so an overlay must come from Create, which fills all
  // three before returning it.
  overlay->bannerPanel = BannerAdPanel::Create(root);
  overlay->interstitialPanel = FullScreenAdPanel::Create(root, FullScreenAdPanel::Kind::Interstitial);
  overlay->rewardedPanel = FullScreenAdPanel::Create(root, FullScreenAdPanel::Kind::Rewarded);
  return overlay;
}

bool AdOverlay::IsFullScreenOpen() const { return interstitialPanel->isOpen() || rewardedPanel->isOpen(); }

bool AdOverlay::ShowInterstitial(uint32_t creative, float closeDelay, std::function<void()> closed) {
  // One full-screen advert at a time, of either kind. On false the callbacks are dropped unused,
  // so the caller must handle the refusal itself.
  if (IsFullScreenOpen()) return false;
  FullScreenAdPanel::Callbacks callbacks;
  // The panel reports closing with a bool, which an interstitial's caller has no use for, so the
  // wrapper drops it and tolerates an empty handler.
  callbacks.closed = [closed = std::move(closed)](bool) {
    if (closed) closed();
  };
  interstitialPanel->Open(creative, closeDelay, std::move(callbacks));
  return true;
}

bool AdOverlay::ShowRewarded(uint32_t creative, float seconds, RewardedCallbacks callbacks) {
  if (IsFullScreenOpen()) return false;
  rewardedPanel->Open(creative, seconds, std::move(callbacks));
  return true;
}

void AdOverlay::SetBanner(const std::shared_ptr<BannerView>& banner) { bannerPanel->SetBanner(banner); }

void AdOverlay::Awake() {
  engine::BackKeyRouter::Register(engine::BackKeyLayer::FullScreenAd, *this, [this] { return TakeBackKey(); });
}

// Like a phone's advert screen, an open advert takes the back key, even while it may not close yet.
bool AdOverlay::TakeBackKey() {
  if (!IsFullScreenOpen()) return false;
  (interstitialPanel->isOpen() ? interstitialPanel : rewardedPanel)->Close();
  return true;
}

void AdOverlay::LateUpdate() {
  bannerPanel->Sync();
  // Due jobs run before NextDue is asked, so the wake-up is for work still ahead: a load started
  // at 10.0 with 0.5 seconds to go wakes the game at 10.5.
  MobileAds::Worker().AdvanceTo(engine::Time::unscaledTime());
  // Ad events come on the network's own schedule, which a resting game must still keep.
  if (const std::optional<double> due = MobileAds::Worker().NextDue()) engine::FrameRequests::WakeAt(*due);
}

void AdOverlay::OnApplicationPause(bool paused) {
  // Only the rewarded panel is told when the app is paused; resuming does nothing here.
  if (paused) rewardedPanel->Leave();
}

// The network goes with the engine that shows it.
void AdOverlay::OnDestroy() { MobileAds::Shutdown(); }

}  // namespace emberglen::adsdk
