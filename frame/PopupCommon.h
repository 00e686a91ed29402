#pragma once

#include <functional>

#include "frame/Popup.h"
#include "frame/QuestionMessageType.h"

namespace engine {
class Text;
}

namespace emberglen {

// A yes/no question: yes closes the popup and then runs the caller's action, no only closes.
class PopupCommon : public Popup {
 public:
  engine::Text* textQuestion = nullptr;
  std::function<void()> callback;

  void SetData(QuestionMessageType questionType, std::function<void()> callback);
  // The confirm button.
  void UseCallback();

  // Registers the template under "PopupCommon" with the popup registry.
  static void RegisterTemplate();
};

}  // namespace emberglen
