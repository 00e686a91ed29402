#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
}

namespace emberglen {
class SongData;
struct TileData;
}  // namespace emberglen

namespace emberglen::adsdk {

// The house adverts the local network fills with: a catalogue song (its title, composer and
// difficulty in the player's language) played on one of the painted tile designs. A fill's
// creative number picks the pair, so one loaded advert always looks the same.
class HouseCreative {
 public:
  // The design size of a full-screen advert (a 1080 x 1920 stage) and of a banner (320 x 50
  // points at three units per point).
  static constexpr float kStageWidth = 1080.f;
  static constexpr float kStageHeight = 1920.f;
  static constexpr float kBannerWidth = 960.f;
  static constexpr float kBannerHeight = 150.f;

  struct Pick {
    std::shared_ptr<SongData> song;  // none when the catalogue is empty
    const TileData* tile = nullptr;  // none when there are no tile designs
  };
  static Pick Choose(uint32_t creative);

  // Builds the advert as a child "Creative" of `stage`, filling it.
  static engine::GameObject* BuildFullScreen(engine::GameObject* stage, uint32_t creative);
  static engine::GameObject* BuildBanner(engine::GameObject* strip, uint32_t creative);
};

}  // namespace emberglen::adsdk
