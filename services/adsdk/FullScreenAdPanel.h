#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace emberglen::adsdk {

// A full-screen advert on the overlay: the house creative on a stage fitted to the window, an
// "Ad" badge and the close button "AdClose" in the top corners. The interstitial's close button
// works once its delay has passed; the rewarded one's at any time, under a progress bar that
// fills over the video's length. Timed on the unscaled game clock; main thread only.
class FullScreenAdPanel : public engine::Behaviour {
 public:
  enum class Kind { Interstitial, Rewarded };

  struct Callbacks {
    // Rewarded only: the bar is full.
    std::function<void()> completed;
    // `watched`: the bar was full when the player closed the advert.
    std::function<void(bool watched)> closed;
    // Rewarded only: the game went to the background while the advert was up.
    std::function<void()> leaving;
  };

  static constexpr const char* kInterstitialName = "InterstitialAd";
  static constexpr const char* kRewardedName = "RewardedAd";
  static constexpr const char* kCloseName = "AdClose";

  // Builds the panel, hidden, under the overlay's canvas.
  static FullScreenAdPanel* Create(engine::GameObject* overlay, Kind kind);

  // `seconds`: the interstitial's close delay or the video's length.
  void Open(uint32_t creative, float seconds, Callbacks callbacks);
  // The close button's action; ignored while the interstitial's delay runs.
  void Close();
  void Leave();

  bool isOpen() const;
  bool canClose() const;
  // Rewarded: the progress bar is full.
  bool watched() const { return watched_; }
  float progress() const;
  Kind kind() const { return kind_; }

 protected:
  void Update() override;

 private:
  void Layout();
  void Refresh();
  double Elapsed() const;

  Kind kind_ = Kind::Interstitial;
  engine::GameObject* stage_ = nullptr;
  engine::GameObject* creative_ = nullptr;
  engine::GameObject* badge_ = nullptr;
  engine::Text* badgeLabel_ = nullptr;
  engine::GameObject* closeObject_ = nullptr;
  engine::Button* closeButton_ = nullptr;
  engine::GameObject* closeCross_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::GameObject* progressBar_ = nullptr;
  engine::Image* progressFill_ = nullptr;
  engine::Text* progressText_ = nullptr;
  Callbacks callbacks_;
  double openedAt_ = 0.0;
  float seconds_ = 0.f;
  int shownSecond_ = -1;
  bool watched_ = false;
};

}  // namespace emberglen::adsdk
