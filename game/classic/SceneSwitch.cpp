/*
 * Changes scenes with the popups closed first. LoadLobby goes through LoadScene on both of its
 * branches, so the popups are closed for the fallback too.
 */
#include "game/classic/SceneSwitch.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frame/PopupManager.h"
#include "lobby/SceneLobby.h"

namespace emberglen {

void SceneSwitch::LoadScene(std::string_view sceneName) {
  PopupManager::Instance()->CloseAllPopup();
  engine::SceneManager::LoadScene(sceneName);
}

void SceneSwitch::LoadLobby() {
  if (engine::SceneManager::Has(SceneLobby::kSceneName)) {
    LoadScene(SceneLobby::kSceneName);
    return;
  }
  // Held as a string of its own because LoadScene takes only a view, which must stay valid during
  // the whole call.
  const std::string first = engine::SceneManager::activeSceneName();
  engine::Log::Info("no lobby scene yet: reopening " + first);
  LoadScene(first);
}

}  // namespace emberglen
