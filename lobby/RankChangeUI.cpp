/*
 * Shows or hides an arrow and a number according to the sign and size of one integer. Build makes
 * both parts and stores them in the public pointers, and SetRankChange tolerates either pointer
 * being null.
 */
#include "lobby/RankChangeUI.h"

#include <cstdlib>
#include <string>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"

namespace emberglen {

void RankChangeUI::SetRankChange(int deltaChange) {
  // For -3 the text is "3" under the down sprite; for 0 it returns early, leaving the old text and
  // sprite hidden but unchanged.
  const bool moved = deltaChange != 0;
  if (textRankChange) textRankChange->gameObject().SetActive(moved);
  if (imageRankChange) imageRankChange->gameObject().SetActive(moved);
  if (!moved) return;
  if (textRankChange) {
    LocalizingStringManager::Instance()->SetTextString(textRankChange, std::to_string(std::abs(deltaChange)));
  }
  if (imageRankChange) imageRankChange->sprite = deltaChange > 0 ? UISpriteLink::rankUp() : UISpriteLink::rankDown();
}

RankChangeUI* RankChangeUI::Build(engine::GameObject& root) {
  // The root needs its size beforehand: at 200 by 60 the arrow spans -63 to -3 and the count 6 to
  // 106.
  const engine::Vector2 size = root.transform().sizeDelta;
  RankChangeUI* ui = root.AddComponent<RankChangeUI>();
  // Arrow and count side by side, the pair centred.
  engine::GameObject* arrow = PopupStyle::Box("Arrow", &root, {-size.y * 0.55f, 0.f}, {size.y, size.y});
  ui->imageRankChange = PopupStyle::Picture(arrow, UISpriteLink::rankUp());
  engine::Text* count =
      PopupStyle::Label(&root, "Count", {size.y * 0.1f + size.x * 0.25f, 0.f}, {size.x * 0.5f, size.y},
                        size.y * 0.85f, Palette::Get(Hue::Text));
  count->alignment = engine::TextAnchor::MiddleLeft;
  ui->textRankChange = count;
  return ui;
}

}  // namespace emberglen
