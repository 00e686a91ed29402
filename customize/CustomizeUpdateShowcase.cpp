/*
 * Keeps a fixed list of content updates and builds a display row of dressed characters for each.
 * TemplateFor turns an update's name into a template name, and RegisterTemplates ties that
 * template to its builder; both read the same list, so a new entry serves both. The templates must
 * be registered before a display is created from them.
 */
#include "customize/CustomizeUpdateShowcase.h"

#include <algorithm>
#include <string>

#include "customize/CustomizeItemPreview.h"
#include "data/CustomizeItemData.h"
#include "data/GameDataManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "frame/PopupStyle.h"
#include "game/common/CustomizeTileUI.h"

namespace emberglen {
namespace {

using Update = CustomizeUpdateShowcase::Update;

// The tallest an item is drawn, when the row has room.
constexpr float kItemHeight = 300.f;
// A short tile's shape, which the item pictures are drawn at.
constexpr float kTileAspect = 96.f / 154.f;
constexpr float kGap = 40.f;
constexpr float kPlateMargin = 40.f;

const std::vector<Update>& All() {
  // Built on first use and kept until the program ends. The span from Updates and the references
  // captured by the builders point into it, so it must not become a temporary or change later.
  static const std::vector<Update> updates{
      {"Spark Wardrobe",
       "CustomizeUpdate_SparkWardrobe",
       {{CustomizePart::ClothTop, 5}, {CustomizePart::ClothBottom, 5}, {CustomizePart::Hair, 5}}},
      {"Festival Looks",
       "CustomizeUpdate_FestivalLooks",
       {{CustomizePart::ClothBottom, 6}, {CustomizePart::ClothTop, 7}, {CustomizePart::Eye, 5}, {CustomizePart::Lip, 6}}},
  };
  return updates;
}

// The update's items side by side, centred in the area, each on its own plate.
void BuildShowcase(engine::GameObject& root, const Update& update) {
  root.transform().Stretch();
  const GameDataManager& tables = *GameDataManager::Instance();
  const auto count = static_cast<float>(update.items.size());
  // Four items leave (900 - 120) / 4 - 40 = 155 for each picture, which is below the full width of
  // about 187, so they shrink to about 249 high. Three items would have about 233 and keep the
  // full height of 300.
  const float fitWidth = (CustomizeUpdateShowcase::kAreaSize.x - (count - 1.f) * kGap) / count - kPlateMargin;
  const float itemWidth = std::min(kItemHeight * kTileAspect, fitWidth);
  const float itemHeight = itemWidth / kTileAspect;
  const float step = itemWidth + kPlateMargin + kGap;
  for (size_t i = 0; i < update.items.size(); ++i) {
    const CustomizeUpdateShowcase::Item& entry = update.items[i];
    // Centres the row on zero: four items with a step of 235 sit at -352.5, -117.5, 117.5 and
    // 352.5, and the outer plates end exactly at the area's edges.
    const float x = (static_cast<float>(i) - (count - 1.f) * 0.5f) * step;
    engine::GameObject* plate = PopupStyle::Box("Item" + std::to_string(i), &root, {x, 0.f},
                                                {itemWidth + kPlateMargin, itemHeight + kPlateMargin});
    PopupStyle::Rounded(plate, 32, Palette::Get(Hue::Chip));
    engine::GameObject* tile = PopupStyle::Box("Tile", plate, {0.f, 0.f}, {itemWidth, itemHeight});
    CustomizeTileUI* view = CustomizeTileUI::Create(tile, "Picture");
    // An item missing from the tables keeps its plate and its place, but gets no outfit.
    if (const CustomizeItemData* item = tables.GetCustomizeItemData(entry.id, entry.part)) view->SetData(DressedIn(*item));
  }
}

}  // namespace

std::span<const Update> CustomizeUpdateShowcase::Updates() { return All(); }

std::optional<std::string_view> CustomizeUpdateShowcase::TemplateFor(std::string_view updateName) {
  for (const Update& update : All()) {
    // The match is exact, including case and spaces.
    if (update.name == updateName) return update.templateName;
  }
  return std::nullopt;
}

void CustomizeUpdateShowcase::RegisterTemplates() {
  for (const Update& update : All()) {
    engine::Templates::Register(std::string(update.templateName),
                                [&update](engine::GameObject& root) { BuildShowcase(root, update); });
  }
}

}  // namespace emberglen
