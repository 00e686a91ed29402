/*
 * Keeps the open popups as a stack, the last entry on top, on a canvas that outlives scene
 * changes. Open takes a pooled object, hides the popup below unless the new one may overlap, then
 * pushes and shows it; Close pops the top one, brings back the one below and returns the object to
 * ObjectGenerator. Both then fit the back panel to the stack through SetBackBlockBlur. A
 * closeEvent is stored here but run by Popup::OnPopupClose, so a direct Close or CloseAllPopup
 * skips it.
 */
#include "frame/PopupManager.h"

#include <utility>

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "frame/BackBlocking.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/ObjectGenerator.h"
#include "frame/PopupList.h"
#include "frame/SceneClass.h"
#include "frame/SceneControlManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr const char* kClickSound = "qorv_common_click";

}  // namespace

void PopupManager::Awake() {
  MonoSingleton::Awake();
  BuildLayer();
}

void PopupManager::BuildLayer() {
  engine::GameObject* canvas = engine::GameObject::Create("PopupCanvas");
  engine::DontDestroyOnLoad(canvas);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  canvas->AddComponent<engine::CanvasScaler>();
  canvasScaler = canvas->AddComponent<DynamicCanvasScaler>();

  popupParent = engine::GameObject::Create("PopupParent", canvas);
  popupParent->transform().Stretch();

  backBlockPanel = engine::GameObject::Create("BackBlockPanel", popupParent);
  backBlockPanel->transform().Stretch();
  engine::Image* panelImage = backBlockPanel->AddComponent<engine::Image>();
  // A soft light behind the dialog, so a dark dimming does not swallow the card's edges.
  engine::GameObject* glow = engine::GameObject::Create("Glow", backBlockPanel);
  glow->transform().sizeDelta = {1400.f, 1400.f};
  engine::Image* glowImage = glow->AddComponent<engine::Image>();
  glowImage->sprite = engine::GeneratedSprites::Get().SoftShadow(600, 300);
  glowImage->type = engine::Image::Type::Sliced;
  glowImage->color = Palette::Get(Hue::Glow).WithAlpha(0.10f);
  // Taps in the glow's area still go to the panel.
  glowImage->raycastTarget = false;
  BackBlocking* backBlocking = backBlockPanel->AddComponent<BackBlocking>();
  backBlocking->image = panelImage;
  backBlocking->imageGlow = glowImage;
  backBlockPanel->SetActive(false);
  // The keyboard focus is drawn on dialogs first of all, so the layer gives it its colour.
  if (engine::EventSystem* events = engine::EventSystem::Current()) {
    events->focusHighlight().SetColor(Palette::Get(Hue::Glow));
  }
}

void PopupManager::ApplySceneCurrencyLayer() {
  if (SceneClass* scene = SceneControlManager::currentScene.get()) scene->SetCurrencyLayer();
}

Popup* PopupManager::Open(PopupType type, std::function<void()> closeEvent) {
  // The scene's layer goes first, so that OnPopupShow can replace it with the popup's own.
  ApplySceneCurrencyLayer();
  const char* name = PopupList::Instance()->GetPopup(type);
  if (!name) return nullptr;
  engine::GameObject* object = ObjectGenerator::Instance()->GenerateObject(name, popupParent);
  Popup* popup = object ? object->GetComponent<Popup>() : nullptr;
  if (!popup) {
    // An object without a Popup component goes back to the pool, and the caller gets nullptr.
    if (object) ObjectGenerator::Instance()->UnActiveObject(object);
    return nullptr;
  }
  popup->type = type;
  popup->closeEvent = std::move(closeEvent);
  popup->SetClosing(false);
  // The size at a type's first opening is kept and given back at later ones: a root first seen 900
  // high and since grown to 1200 opens at 900 again.
  const auto size = panelSize_.try_emplace(type, object->transform().sizeDelta).first;
  object->transform().sizeDelta = size->second;

  if (!popup->canOverlapPopup) {
    // Runs before the push, while GetCurrentPopup still means the popup underneath.
    if (Popup* below = GetCurrentPopup()) below->gameObject().SetActive(false);
  }
  openedPopupList.push_back(popup);
  SetBackBlockBlur();
  popup->OnPopupShow();
  popup->TakeFocus();
  popup->PlayOpenAnimation();
  if (popup->isPlayOpenSound) SoundManager::Instance()->PlaySFX(kClickSound);
  return popup;
}

void PopupManager::Close() {
  if (openedPopupList.empty()) return;
  ApplySceneCurrencyLayer();
  Popup* closed = openedPopupList.back();
  // Popped early, so that GetCurrentPopup below finds the popup underneath.
  openedPopupList.pop_back();
  closed->SetClosing(true);
  if (Popup* top = GetCurrentPopup()) {
    // An overlapping popup left the one below active, so that one needs no reopening animation.
    if (!closed->canOverlapPopup) {
      top->SetClosing(false);
      top->gameObject().SetActive(true);
      top->PlayOpenAnimation();
    }
    top->OnPopupShow();
    top->TakeFocus();
  } else if (engine::EventSystem* events = engine::EventSystem::Current()) {
    events->SetNavigationScope(nullptr);
  }
  const bool playCloseSound = closed->isPlayCloseSound;
  ObjectGenerator::Instance()->UnActiveObject(&closed->gameObject());
  if (playCloseSound) SoundManager::Instance()->PlaySFX(kClickSound);
  SetBackBlockBlur();
}

// Each round is a full Close, so a hidden popup is shown again and starts its animation before its
// own turn comes.
void PopupManager::CloseAllPopup() {
  while (!openedPopupList.empty()) Close();
}

Popup* PopupManager::GetCurrentPopup() const { return openedPopupList.empty() ? nullptr : openedPopupList.back(); }

PopupType PopupManager::GetCurrentPopupType() const {
  const Popup* top = GetCurrentPopup();
  return top ? top->type : PopupType::PopupNone;
}

void PopupManager::CloseByBackBlock() {
  Popup* top = GetCurrentPopup();
  // A fading popup is still on top of the stack; isClosing keeps a tap from closing it ahead of
  // its fade.
  if (top && top->useBackBlockClose && !top->isClosing()) top->OnPopupClose();
}

void PopupManager::SetBackBlockBlur() {
  if (openedPopupList.empty()) {
    backBlockPanel->SetActive(false);
    return;
  }
  backBlockPanel->SetActive(true);
  // Puts the panel right under the top popup: with two open, index 1 gives first popup, panel,
  // second popup.
  backBlockPanel->SetSiblingIndex(static_cast<int>(openedPopupList.size()) - 1);
  if (BackBlocking* backBlocking = backBlockPanel->GetComponent<BackBlocking>()) {
    backBlocking->SetBackBlock(*openedPopupList.back());
  }
}

}  // namespace emberglen
