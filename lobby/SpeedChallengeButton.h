#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace emberglen {

class DynamicCanvasScaler;
class LobbyManager;

// The speed challenge's floating entry on the lobby: a round button the player may drag anywhere on
// the screen (it glides after the finger), kept above the banner when the lobby opens. A plain tap
// starts the mode; a drag never does.
class SpeedChallengeButton : public engine::Behaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  static constexpr float kAboveBanner = 150.f;
  static constexpr float kGlide = 10.f;
  // Where the button rests, in canvas units from the lower-left corner; kept for the app's life.
  static inline engine::Vector2 buttonPos{150.f, 150.f};

  engine::RectTransform* RT = nullptr;
  DynamicCanvasScaler* canvasScaler = nullptr;
  bool isDraged = false;

  // The button on the lobby `canvas`, named "SpeedChallengeButton", opening the mode through `lobby`.
  static SpeedChallengeButton* Create(engine::GameObject* canvas, DynamicCanvasScaler* scaler, LobbyManager* lobby);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // The point kept inside the screen, so a drag past its edge cannot lose the button.
  engine::Vector2 OnScreen(engine::Vector2 canvasPoint) const;
};

}  // namespace emberglen
