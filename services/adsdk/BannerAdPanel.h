#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace emberglen::adsdk {

class BannerView;

// The banner strip "BannerAd" of the overlay: shown while its banner view is visible and loaded,
// sized in points at the banner's screen edge, with the house creative of the banner's fill. A tap
// on it is the banner's click.
class BannerAdPanel : public engine::Behaviour {
 public:
  static constexpr const char* kName = "BannerAd";

  static BannerAdPanel* Create(engine::GameObject* overlay);

  void SetBanner(std::weak_ptr<BannerView> banner) { banner_ = std::move(banner); }
  // Brings the strip in line with its banner view; the overlay calls it every frame.
  void Sync();
  void OnClick();

 private:
  std::weak_ptr<BannerView> banner_;
  engine::GameObject* strip_ = nullptr;
  engine::GameObject* creative_ = nullptr;
  uint32_t shownCreative_ = 0;
};

}  // namespace emberglen::adsdk
