/*
 * Tries the browser first, then falls back to the clipboard and an on-screen notice, still
 * returning false because no browser started.
 */
#include "frame/WebLink.h"

#include <string>

#include "data/LocalizingStringManager.h"
#include "engine/platform/Platform.h"
#include "frame/ScreenNotice.h"
#include "frame/TextFormat.h"

namespace emberglen {

bool WebLink::Open(std::string_view address) {
  if (engine::Platform::OpenURL(address)) return true;
  // Text that is not a web address is neither copied nor shown.
  if (!engine::Platform::IsWebAddress(address)) return false;
  engine::Platform::SetClipboard(address);
  const std::string pattern = LocalizingStringManager::Instance()->GetLangValue(kCopiedKey);
  ScreenNotice::Instance()->Show(TextFormat::Format(pattern, address));
  return false;
}

}  // namespace emberglen
