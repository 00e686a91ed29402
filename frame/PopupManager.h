#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoSingleton.h"
#include "frame/Popup.h"
#include "frame/PopupType.h"

namespace engine {
class GameObject;
}

namespace emberglen {

class DynamicCanvasScaler;

// The one stack of open dialogs and the popup layer that shows them: a canvas above every scene
// holding the popup container and, inside it, the dimming back panel. Built when the manager is
// created and kept across scenes. Popups come from the registry's templates through the object
// pool and go back to it when closed.
class PopupManager : public engine::MonoSingleton<PopupManager> {
 public:
  static constexpr int kSortingOrder = 10;

  // Bottom first; the last one is on top.
  std::vector<Popup*> openedPopupList;
  DynamicCanvasScaler* canvasScaler = nullptr;
  engine::GameObject* popupParent = nullptr;
  engine::GameObject* backBlockPanel = nullptr;

  // Pushes a new popup of the type and returns it for the caller's data setter; none when the type
  // has no template. `closeEvent` runs only when the popup closes through OnPopupClose.
  Popup* Open(PopupType type, std::function<void()> closeEvent = {});
  // Closes the top popup, whichever it is; runs no close action.
  void Close();
  void CloseAllPopup();
  Popup* GetCurrentPopup() const;
  PopupType GetCurrentPopupType() const;
  void CloseByBackBlock();
  DynamicCanvasScaler* GetCanvasScaler() const { return canvasScaler; }

 protected:
  void Awake() override;

 private:
  void BuildLayer();
  // The back panel directly beneath the top popup, coloured from it; hidden with no popup.
  void SetBackBlockBlur();
  static void ApplySceneCurrencyLayer();

  // Each template's own panel size, read from its first copy, since pooled copies may be resized.
  std::map<PopupType, engine::Vector2> panelSize_;
};

}  // namespace emberglen
