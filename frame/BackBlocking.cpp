/*
 * Colours the dimming panel to suit a given popup and passes taps on it to PopupManager, which
 * handles the closing.
 */
#include "frame/BackBlocking.h"

#include "engine/ui/Image.h"
#include "frame/Popup.h"
#include "frame/PopupManager.h"

namespace emberglen {

void BackBlocking::SetBackBlock(const Popup& popup) {
  if (image) image->color = popup.colorBackBlock;
  // A fully transparent dimming hides the glow too.
  if (imageGlow) imageGlow->SetEnabled(popup.colorBackBlock.a != 0.f);
}

void BackBlocking::OnClickBackBlock() { PopupManager::Instance()->CloseByBackBlock(); }

void BackBlocking::OnPointerClick(engine::PointerEventData&) { OnClickBackBlock(); }

}  // namespace emberglen
