#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "lobby/LobbyMenuButton.h"

namespace engine {
class GameObject;
}

namespace emberglen {

class DynamicCanvasScaler;
class LobbyManager;
class SpeedChallengeButton;

// The lobby screen's layout, on the lobby canvas: the backdrop; below the notch a header with the
// game's title and the selected-tile card (the jewel counter of the screen overlay sits top right);
// the six round menu buttons; and the song panel, whose bottom stays clear of the banner advert.
// Tall screens stack these in one column; wide ones put the menus on the left and the songs on the
// right. The layout follows the canvas whenever its size changes.
class LobbyScreen : public engine::Behaviour {
 public:
  // The menu buttons in screen order, by their object names.
  static constexpr std::array<const char*, 5> kMenuNames = {"TileSelectButton", "CustomizeButton", "DailySpinButton",
                                                            "ShareButton", "PVPButton"};

  engine::GameObject* safeArea = nullptr;
  // The safe area less the banner: every part of the lobby lies inside it.
  engine::GameObject* body = nullptr;
  engine::GameObject* logo = nullptr;
  engine::GameObject* tileCard = nullptr;
  std::array<LobbyMenuButton, 5> menuButtons{};
  SpeedChallengeButton* speedChallengeButton = nullptr;
  // The song panel's parent; the panel fills it.
  engine::GameObject* songPanelArea = nullptr;

  // Builds the screen on the lobby `canvas` and wires its controls and marks to `lobby`.
  static LobbyScreen* Build(engine::GameObject* canvas, DynamicCanvasScaler* scaler, LobbyManager* lobby);
  // Places the parts for a canvas of `canvasSize` units.
  void Layout(engine::Vector2 canvasSize);

 protected:
  void LateUpdate() override;

 private:
  engine::Vector2 laidOutFor_{};
};

}  // namespace emberglen
