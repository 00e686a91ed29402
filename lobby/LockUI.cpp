/*
 * Shows what is still owed on a locked thing, or hides the box when nothing is. Build makes the
 * icon and the label from the root's size and leaves the icon without a sprite; SetLockUI then
 * picks the sprite and the wording from the unlock type. It must be called again whenever the
 * value changes, as nothing here watches it.
 */
#include "lobby/LockUI.h"

#include <string>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "frame/TextFormat.h"
#include "frame/UISpriteLink.h"

namespace emberglen {
namespace {

// "{0} / {1}" with what is collected and what is needed.
std::string Progress(int value, int price) {
  // Only the first value is passed to Format, and "{1}" must still be there afterwards, because
  // replace throws if find does not meet it. For 2 of 5 the text goes from "2 / {1}" to "2 / 5".
  std::string text = TextFormat::Format("{0} / {1}", value);
  return text.replace(text.find("{1}"), 3, std::to_string(price));
}

}  // namespace

void LockUI::SetLockUI(UnlockType unlock, int value, int price) {
  // A price of 0 counts as reached even with a value of 0. When hidden, the old icon and text stay
  // as they were until the next locked call.
  const bool locked = unlock != UnlockType::Free && value < price;
  gameObject().SetActive(locked);
  if (!locked) return;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (imageUnlockType) imageUnlockType->sprite = UISpriteLink::unlockImage(unlock);
  if (!textPrice) return;
  switch (unlock) {
    case UnlockType::Jewel: texts->SetTextString(textPrice, std::to_string(price)); break;
    case UnlockType::AD:
      // A single advert has no progress worth counting, so a fixed phrase stands in for "0 / 1".
      if (price == 1) {
        texts->SetLangValue(textPrice, "LockUI_Unlock");
      } else {
        texts->SetTextString(textPrice, Progress(value, price));
      }
      break;
    default: texts->SetTextString(textPrice, Progress(value, price)); break;
  }
}

LockUI* LockUI::Build(engine::GameObject& root) {
  // Reads sizeDelta, so the root needs its size set first, and as a fixed size rather than
  // stretched. A 190 by 92 box gets a 57 wide icon centred at x 50 and a label 90 wide.
  const engine::Vector2 size = root.transform().sizeDelta;
  LockUI* lock = root.AddComponent<LockUI>();
  engine::GameObject* icon = PopupStyle::Box("Icon", &root, {size.y * 0.5f + 4.f, 0.f},
                                             {size.y * 0.62f, size.y * 0.62f}, {0.f, 0.5f});
  icon->transform().pivot = {0.5f, 0.5f};
  lock->imageUnlockType = PopupStyle::Picture(icon, nullptr);
  engine::Text* text = PopupStyle::Label(&root, "Text", {size.y * 0.45f, 0.f},
                                         {size.x - size.y - 8.f, size.y * 0.7f}, size.y * 0.42f,
                                         Palette::Get(Hue::Text));
  text->bestFit = true;
  text->bestFitMinSize = 18.f;
  lock->textPrice = text;
  return lock;
}

}  // namespace emberglen
