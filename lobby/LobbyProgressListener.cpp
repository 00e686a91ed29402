/*
 * Turns player progress events into lobby updates. Awake subscribes a handler to each event; the
 * handlers capture nothing and look the lobby up when they run, so the listener can outlive scene
 * changes and a notice or icon call is skipped unless the lobby is showing. Unlock popups are
 * opened in whichever scene the gain happens.
 */
#include "lobby/LobbyProgressListener.h"

#include "data/PlayerDataManager.h"
#include "data/TileData.h"
#include "engine/core/SceneManager.h"
#include "frame/PopupManager.h"
#include "frame/UIManager.h"
#include "game/classic/GameManager.h"
#include "game/classic/SceneGame.h"
#include "lobby/LobbyManager.h"
#include "lobby/PopupInstrumentGet.h"
#include "lobby/PopupTileGet.h"
#include "lobby/PopupTileSelect.h"
#include "lobby/SceneLobby.h"

namespace emberglen {
namespace {

// The lobby's manager while the lobby is the scene showing, else none.
LobbyManager* ShowingLobby() { return SceneLobby::IsCurrent() ? LobbyManager::Instance() : nullptr; }

// The flag is set outside the lobby check, so a tile gained during a run is recorded too. The cast
// gives null when no popup of that type was opened, and then the data is dropped.
void OnTileUnlocked(const TileData& tile) {
  PopupTileSelect::showTileSelectNotice = true;
  if (LobbyManager* lobby = ShowingLobby()) lobby->SetSelectButtonNotice();
  if (auto* popup = dynamic_cast<PopupTileGet*>(PopupManager::Instance()->Open(PopupType::PopupTileGet))) {
    popup->SetData(tile);
  }
}

void OnInstrumentUnlocked(int id) {
  if (auto* popup = dynamic_cast<PopupInstrumentGet*>(PopupManager::Instance()->Open(PopupType::PopupInstrumentGet))) {
    popup->SetData(id);
  }
  // The scene name is compared first and HasInstance is asked before Instance, so the manager is
  // only reached while a run's scene is active and one exists.
  if (engine::SceneManager::activeSceneName() == SceneGame::kSceneName && GameManager::HasInstance()) {
    GameManager::Instance()->RefreshInstrumentButtons();
  }
}

}  // namespace

void LobbyProgressListener::Awake() {
  MonoSingleton::Awake();
  subscriptions_.push_back(PlayerDataManager::onViewNewSongsChanged.Subscribe([] {
    if (LobbyManager* lobby = ShowingLobby()) lobby->SetNewSongsNotice();
  }));
  subscriptions_.push_back(PlayerDataManager::onTileSelected.Subscribe([](int, int) {
    if (LobbyManager* lobby = ShowingLobby()) lobby->SetSelectedTileIcon();
  }));
  subscriptions_.push_back(
      PlayerDataManager::onTileUnlocked.Subscribe([](const TileData& tile, int) { OnTileUnlocked(tile); }));
  subscriptions_.push_back(PlayerDataManager::onCustomizeItemUnlocked.Subscribe([] {
    if (LobbyManager* lobby = ShowingLobby()) lobby->SetCustomizeNotice();
  }));
  subscriptions_.push_back(PlayerDataManager::onInstrumentUnlocked.Subscribe(OnInstrumentUnlocked));
  subscriptions_.push_back(UIManager::onCustomizePopupOpening.Subscribe([](OpenPopupCustomizeWhere) {
    if (LobbyManager* lobby = ShowingLobby()) lobby->SetCustomizeNotice();
  }));
}

}  // namespace emberglen
