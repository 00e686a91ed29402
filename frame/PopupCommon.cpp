#include "frame/PopupCommon.h"

#include <utility>

#include "data/LocalizingStringManager.h"

namespace emberglen {

void PopupCommon::SetData(QuestionMessageType questionType, std::function<void()> onConfirm) {
  LocalizingStringManager::Instance()->SetLangValue(textQuestion, QuestionMessageKey(questionType));
  callback = std::move(onConfirm);
}

void PopupCommon::UseCallback() {
  // Taken first: the action may open this pooled popup again with a new one.
  std::function<void()> confirmed = std::move(callback);
  OnPopupClose();
  if (confirmed) confirmed();
}

}  // namespace emberglen
