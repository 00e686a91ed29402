#include "frame/PopupManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace emberglen {

engine::GameObject* PopupManager::Parent() {
  if (!popupParent) {
    // Above every scene canvas, and kept with the manager across scenes.
    popupParent = engine::GameObject::Create("PopupCanvas", &gameObject());
    popupParent->AddComponent<engine::Canvas>()->sortingOrder = 100;
    popupParent->AddComponent<engine::CanvasScaler>();
  }
  return popupParent;
}

Popup* PopupManager::Open(PopupType type, std::function<void()> closeEvent) {
  const char* name = ToString(type);
  if (!engine::Templates::Has(name)) return nullptr;
  engine::GameObject* object = engine::Templates::Instantiate(name, Parent());
  Popup* popup = object ? object->GetComponent<Popup>() : nullptr;
  if (!popup) {
    if (object) engine::Destroy(object);
    return nullptr;
  }
  popup->type = type;
  popup->closeEvent = std::move(closeEvent);
  if (Popup* below = GetCurrentPopup()) below->gameObject().SetActive(false);
  openedPopupList.push_back(popup);
  popup->OnPopupShow();
  return popup;
}

void PopupManager::Close() {
  if (openedPopupList.empty()) return;
  Popup* top = openedPopupList.back();
  openedPopupList.pop_back();
  engine::Destroy(&top->gameObject());
  if (Popup* below = GetCurrentPopup()) below->gameObject().SetActive(true);
}

void PopupManager::CloseAll() {
  while (!openedPopupList.empty()) Close();
}

Popup* PopupManager::GetCurrentPopup() const { return openedPopupList.empty() ? nullptr : openedPopupList.back(); }

PopupType PopupManager::GetCurrentPopupType() const {
  const Popup* top = GetCurrentPopup();
  return top ? top->type : PopupType::PopupNone;
}

}  // namespace emberglen
