#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "frame/SceneClass.h"

namespace emberglen {

class Popup;
struct CustomizeItemUpdateSheetData;

// The lobby scene, loaded by the name "Lobby": the lobby screen with its manager, and the fixed
// sequence of automatic popups each time it is shown.
class SceneLobby : public SceneClass {
 public:
  static inline const char* const kSceneName = "Lobby";
  // Both start false at launch and outlive the scene.
  static inline bool showedLobbyInSession = false;
  static inline bool itemUpdatePopupShowed = false;
  // The editor-item update popup the lobby opened, with the update it announces; the editor's side
  // fills the popup in.
  static inline engine::Event<Popup&, const CustomizeItemUpdateSheetData&> onCustomizeItemUpdateOpened;

  SceneLobby() { sceneType = SceneType::Lobby; }

  static bool IsCurrent() { return engine::SceneManager::activeSceneName() == kSceneName; }
  static void Register();
  static void Build();

  // The show sequence: the arrival sound from the title, the low frame rate, the lobby's marks, the
  // banner, then the daily spin, the editor-item update, the new songs and the first-launch
  // tutorial, each when due, so the last opened lies on top.
  void OnSceneShow() override;
  // The banner goes with the lobby.
  void OnSceneHide() override;
};

}  // namespace emberglen
