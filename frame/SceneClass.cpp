#include "frame/SceneClass.h"

#include "frame/UIManager.h"

namespace emberglen {

void SceneClass::Awake() { currentScene = this; }

void SceneClass::SetCurrencyLayer() {
  UIManager* ui = UIManager::Instance();
  ui->SetJewelCurrencyLayer(false, true);
  ui->SetGetJewelByAdLayer(false);
}

}  // namespace emberglen
