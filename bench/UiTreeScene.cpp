/*
 * Builds a synthetic UI hierarchy of a requested size: one canvas whose children are rows, each
 * row holding up to nine items. A single index drives everything, its tens choosing the row and
 * its units the place within it.
 */
#include "bench/UiTreeScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace emberglen::bench {

// The canvas counts towards `count`, so the loop makes count - 1 more. With 12, it makes rows at i
// = 0 and 10, and items at 1 to 9.
void BuildUiTree(int count) {
  engine::GameObject* root = engine::GameObject::Create("Canvas");
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<engine::Canvas>();
  auto panelSprite = engine::GeneratedSprites::Get().RoundedRect(24);
  engine::GameObject* row = nullptr;
  for (int i = 0; i < count - 1; ++i) {
    // Rows of a rounded panel holding a label and icons, like a song list.
    if (i % 10 == 0) {
      row = engine::GameObject::Create("Row" + std::to_string(i / 10), root);
      // Heights repeat after 20 rows: row 0 is at -900, row 19 at 810, and row 20 at -900 again.
      row->transform().anchoredPosition = {0.f, static_cast<float>((i / 10) % 20) * 90.f - 900.f};
      row->transform().sizeDelta = {1000.f, 80.f};
      auto* panel = row->AddComponent<engine::Image>();
      panel->sprite = panelSprite;
      panel->type = engine::Image::Type::Sliced;
      continue;
    }
    engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i), row);
    item->transform().anchoredPosition = {static_cast<float>(i % 10) * 100.f - 500.f, 0.f};
    item->transform().sizeDelta = {90.f, 60.f};
    if (i % 10 == 1) {
      auto* label = item->AddComponent<engine::Text>();
      label->text = "Song " + std::to_string(i / 10);
      label->fontSize = 36.f;
      label->alignment = engine::TextAnchor::MiddleLeft;
    } else {
      item->AddComponent<engine::Image>()->color = engine::Color::Hex(0xF2A65A);
    }
  }
}

}  // namespace emberglen::bench
