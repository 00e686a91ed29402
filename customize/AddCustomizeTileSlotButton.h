#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace emberglen {

class CustomizePreviewScroll;

// The last place of the editor's design row: buys one more design slot.
class AddCustomizeTileSlotButton : public engine::Behaviour {
 public:
  static constexpr const char* kTemplateName = "AddCustomizeTileSlotButton";
  static constexpr float kGrowDelay = 0.1f;
  static constexpr float kGrowDuration = 0.2f;
  static constexpr float kArriveDuration = 0.5f;
  // How far above its place the bought tile starts, in units of the button's height.
  static constexpr float kArriveHeight = 0.5f;

  engine::GameObject* buyButton = nullptr;
  // The tile that drops into place while a slot is bought.
  engine::Image* tileImage = nullptr;
  CustomizePreviewScroll* row = nullptr;

  // Only while the editor is on top: moves the row here first; a tap while here buys.
  void OnClick();
  // With the price in hand, plays the purchase; the slot is added when the tile lands.
  void AddCustomizeTileSlot();
  void AddSlot();

  bool isBuying() const { return buying_; }

  static void RegisterTemplate();

 protected:
  // The buy button grows in each time the button is shown.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween grow_;
  engine::Tween fade_;
  engine::Tween arrive_;
  // From the purchase's start until the slot is added, so a tap meanwhile cannot buy a second.
  bool buying_ = false;
};

}  // namespace emberglen
