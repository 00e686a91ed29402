#include "app/FirstLoadObjectTemplate.h"

#include "customize/CustomizeProgressListener.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "frame/ApplicationManager.h"
#include "frame/FirstLoadObject.h"
#include "frame/ObjectGenerator.h"
#include "frame/PopupList.h"
#include "frame/PopupManager.h"
#include "frame/RecordSaveNotice.h"
#include "frame/SceneControlManager.h"
#include "frame/SceneLoading.h"
#include "frame/UIManager.h"
#include "game/classic/RunAnalytics.h"
#include "game/common/EffectManager.h"
#include "lobby/LobbyProgressListener.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "services/IRVManager.h"
#include "song/SongPlayManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

// Each manager on its own child; one that is already running (made on demand before the first
// scene, as the game data is for the start-up check) is kept rather than doubled.
template <typename Manager>
Manager* AddManager(engine::GameObject& root, const char* name) {
  if (Manager::HasInstance()) return nullptr;
  return engine::GameObject::Create(name, &root)->template AddComponent<Manager>();
}

}  // namespace

void RegisterFirstLoadObjectTemplate() {
  engine::Templates::Register(FirstLoadObject::kTemplateName, [](engine::GameObject& root) {
    root.AddComponent<FirstLoadObject>();
    // In the order they need each other when they wake: texts before the tables that look them up,
    // the screen overlays before the record that shows its jewels on them.
    AddManager<LocalizingStringManager>(root, "LocalizingStringManager");
    AddManager<GameDataManager>(root, "GameDataManager");
    AddManager<UIManager>(root, "UIManager");
    AddManager<PlayerDataManager>(root, "PlayerDataManager");
    AddManager<RecordSaveNotice>(root, "RecordSaveNotice");
    AddManager<PopupList>(root, "PopupList");
    AddManager<PopupManager>(root, "PopupManager");
    AddManager<ObjectGenerator>(root, "ObjectGenerator");
    AddManager<EffectManager>(root, "EffectManager");
    AddManager<SoundManager>(root, "SoundManager");
    AddManager<SongPlayManager>(root, "SongPlayManager");
    AddManager<AdNetworkManager>(root, "AdNetworkManager");
    AddManager<AppEventManager>(root, "AppEventManager");
    AddManager<IRVManager>(root, "IRVManager");
    AddManager<RunAnalytics>(root, "RunAnalytics");
    AddManager<LobbyProgressListener>(root, "LobbyProgressListener");
    AddManager<CustomizeProgressListener>(root, "CustomizeProgressListener");
    if (SceneControlManager* scenes = AddManager<SceneControlManager>(root, "SceneControlManager")) {
      scenes->sceneLoading = SceneLoading::Create();
    }
    AddManager<ApplicationManager>(root, "ApplicationManager");
  });
}

}  // namespace emberglen
