#pragma once

#include "frame/Popup.h"
#include "frame/WarningMessageType.h"

namespace engine {
class Text;
}

namespace emberglen {

// A one-line warning with an OK button.
class PopupWarning : public Popup {
 public:
  engine::Text* textWarning = nullptr;

  void SetData(WarningMessageType warningType);

  // Registers the template under "PopupWarning" with the popup registry.
  static void RegisterTemplate();
};

}  // namespace emberglen
