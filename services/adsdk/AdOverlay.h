#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "services/adsdk/FullScreenAdPanel.h"

namespace emberglen::adsdk {

class BannerAdPanel;
class BannerView;

// The canvas "AdOverlay" the local network draws its adverts on, above every popup, the jewel
// layer, the reward flights and the loading panels, kept across scenes. Its units are window
// pixels, as a phone's ad views are. At the end of every frame it lets the network's worker catch
// up with the game clock.
class AdOverlay : public engine::Behaviour {
 public:
  static constexpr const char* kName = "AdOverlay";
  static constexpr int kSortingOrder = 40;
  using RewardedCallbacks = FullScreenAdPanel::Callbacks;

  static AdOverlay* Create();

  // False while another full-screen advert is up.
  bool ShowInterstitial(uint32_t creative, float closeDelay, std::function<void()> closed);
  bool ShowRewarded(uint32_t creative, float seconds, RewardedCallbacks callbacks);
  // The banner the strip follows; the latest one given wins.
  void SetBanner(const std::shared_ptr<BannerView>& banner);
  bool IsFullScreenOpen() const;

  FullScreenAdPanel* interstitialPanel = nullptr;
  FullScreenAdPanel* rewardedPanel = nullptr;
  BannerAdPanel* bannerPanel = nullptr;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  bool TakeBackKey();
};

}  // namespace emberglen::adsdk
