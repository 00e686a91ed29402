#pragma once

#include <functional>
#include <vector>

#include "frame/MonoSingleton.h"
#include "frame/Popup.h"
#include "frame/PopupType.h"

namespace engine {
class GameObject;
}

namespace emberglen {

// The one stack of open dialogs. A popup is made from the template registered under its type's
// name; a type without a template opens nothing.
class PopupManager : public MonoSingleton<PopupManager> {
 public:
  std::vector<Popup*> openedPopupList;
  engine::GameObject* popupParent = nullptr;

  // The new top popup, or none when no template is registered for the type.
  Popup* Open(PopupType type, std::function<void()> closeEvent = {});
  // Closes the top popup.
  void Close();
  void CloseAll();
  Popup* GetCurrentPopup() const;
  PopupType GetCurrentPopupType() const;

 private:
  engine::GameObject* Parent();
};

}  // namespace emberglen
