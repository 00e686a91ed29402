/*
 * Builds the draggable lobby button and eases it toward its resting point. Dragging writes only
 * the shared buttonPos; Update then moves the rect after it each frame, which makes the button
 * trail the finger. Create must fill RT and canvasScaler before Start runs, as Start measures the
 * banner with one and places the button with the other.
 */
#include "lobby/SpeedChallengeButton.h"

#include <algorithm>

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyArt.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyMenuButton.h"
#include "services/AdNetworkManager.h"

namespace emberglen {

namespace {

// Small enough that, resting at its lowest, the caption below the disc clears the banner.
constexpr float kDiameter = 150.f;

}  // namespace

SpeedChallengeButton* SpeedChallengeButton::Create(engine::GameObject* canvas, DynamicCanvasScaler* scaler,
                                                   LobbyManager* lobby) {
  const LobbyMenuButton made = LobbyMenuButton::Create(canvas, "SpeedChallengeButton", LobbyArt::Speed(),
                                                       Palette::Get(Hue::Ember), "Lobby_Menu_Speed");
  made.Place({0.f, 0.f}, kDiameter, kDiameter + 60.f);
  // It floats over the song cards: an outline keeps the caption readable on any of them.
  made.caption->outlineColor = Palette::Get(Hue::Night);
  made.caption->outlineDistance = 3.f;
  engine::RectTransform& rect = made.object->transform();
  // Anchored to the parent's lower-left corner with a centred pivot, so anchoredPosition and
  // buttonPos share the same coordinates.
  rect.SetAnchorPoint({0.f, 0.f}, {0.5f, 0.5f});
  rect.anchoredPosition = buttonPos;
  // The button's click comes only from a press released without a drag.
  made.button->onClick.AddListener([lobby] { lobby->GoToSpeedChallenge(); });
  auto* floating = made.object->AddComponent<SpeedChallengeButton>();
  floating->RT = &rect;
  floating->canvasScaler = scaler;
  return floating;
}

void SpeedChallengeButton::Start() {
  const float banner = AdNetworkManager::Instance()->CalculateBannerHeight(canvasScaler);
  // Raises a resting point that is too low and stores it back. With a banner 100 units high the
  // lowest centre is 250, so the initial y of 150 becomes 250. A later drag may go lower, since
  // OnDrag applies only OnScreen.
  buttonPos = OnScreen({buttonPos.x, std::max(banner + kAboveBanner, buttonPos.y)});
  RT->anchoredPosition = buttonPos;
}

void SpeedChallengeButton::Update() {
  // Capped at 1 so a slow frame lands on the target instead of overshooting: 0.016 s covers 16% of
  // the gap, 0.1 s or more all of it.
  const float t = std::min(1.f, engine::Time::deltaTime() * kGlide);
  RT->anchoredPosition = RT->anchoredPosition + (buttonPos - RT->anchoredPosition) * t;
}

void SpeedChallengeButton::OnBeginDrag(engine::PointerEventData&) { isDraged = true; }

void SpeedChallengeButton::OnDrag(engine::PointerEventData& eventData) {
  isDraged = true;
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
    buttonPos = OnScreen(eventData.CanvasPosition(*canvas->rootCanvas()));
  }
}

void SpeedChallengeButton::OnEndDrag(engine::PointerEventData&) { isDraged = false; }

// Keeps the centre a radius away from each side: on a parent 1080 wide, x stays between 75 and
// 1005. The inner max stops the upper bound from dropping below the lower one on a parent narrower
// than the disc, which std::clamp does not allow.
engine::Vector2 SpeedChallengeButton::OnScreen(engine::Vector2 canvasPoint) const {
  const engine::GameObject* parent = gameObject().parent();
  if (!parent) return canvasPoint;
  const engine::Vector2 size = parent->transform().rect().size();
  const float half = kDiameter * 0.5f;
  return {std::clamp(canvasPoint.x, half, std::max(half, size.x - half)),
          std::clamp(canvasPoint.y, half, std::max(half, size.y - half))};
}

}  // namespace emberglen
