#include "bench/UiTreeScene.h"

#include <string>

#include "engine/core/GameObject.h"

namespace emberglen::bench {

void BuildUiTree(int count) {
  engine::GameObject* root = engine::GameObject::Create("Canvas");
  engine::GameObject* row = nullptr;
  for (int i = 0; i < count - 1; ++i) {
    if (i % 10 == 0) {
      row = engine::GameObject::Create("Row" + std::to_string(i / 10), root);
      continue;
    }
    engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i), row);
    item->transform().anchoredPosition = {static_cast<float>(i % 10) * 100.f, 0.f};
  }
}

}  // namespace emberglen::bench
