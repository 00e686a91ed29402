/*
 * Fills the warning's text label by turning the message type into a localisation key.
 */
#include "frame/PopupWarning.h"

#include "data/LocalizingStringManager.h"

namespace emberglen {

void PopupWarning::SetData(WarningMessageType warningType) {
  LocalizingStringManager::Instance()->SetLangValue(textWarning, WarningMessageKey(warningType));
}

}  // namespace emberglen
