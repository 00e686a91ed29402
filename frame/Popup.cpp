#include "frame/Popup.h"

#include <utility>

#include "frame/PopupManager.h"

namespace emberglen {

void Popup::OnPopupClose() {
  // Taken first: closing may release this popup.
  std::function<void()> onClosed = std::move(closeEvent);
  PopupManager::Instance()->Close();
  if (onClosed) onClosed();
}

}  // namespace emberglen
