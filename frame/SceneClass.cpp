#include "frame/SceneClass.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "frame/FirstLoadObject.h"
#include "frame/SceneControlManager.h"
#include "frame/UIManager.h"

namespace emberglen {

void SceneClass::Awake() {
  LoadFirstObject();
  SceneControlManager::currentScene = this;
  SceneControlManager::currentSceneType = sceneType;
}

void SceneClass::OnSceneShow() { SetCurrencyLayer(); }

void SceneClass::SetCurrencyLayer() {
  UIManager* ui = UIManager::Instance();
  ui->SetJewelCurrencyLayer(false, true);
  ui->SetGetJewelByAdLayer(false);
}

void SceneClass::LoadFirstObject() {
  if (isLoadedFirstObject) return;
  if (engine::FindObjectOfType<FirstLoadObject>()) {
    isLoadedFirstObject = true;
    return;
  }
  // A session that registered no persistent set (a test of one screen) runs on managers made on
  // demand.
  if (engine::Templates::Has(FirstLoadObject::kTemplateName))
    engine::Templates::Instantiate(FirstLoadObject::kTemplateName);
}

}  // namespace emberglen
