/*
 * Registers the two kinds of place in the row of designs: a tile that shows a design, and the
 * button that adds a slot. Both take the same size, so the add-slot button fits the row like one
 * more design. Each builder adds its component first, stores the parts in its fields and sends
 * button clicks to its OnClick.
 */
#include "customize/AddCustomizeTileSlotButton.h"
#include "customize/CustomizePreviewTile.h"
#include "data/GameDataManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "game/common/CustomizeTileUI.h"

namespace emberglen {
namespace {

// A short tile's 96 x 154 shape.
constexpr engine::Vector2 kPlaceSize{240.f, 385.f};

}  // namespace

void CustomizePreviewTile::RegisterTemplate() {
  engine::Templates::Register(kTemplateName, [](engine::GameObject& root) {
    // The size is the 96 x 154 shape times 2.5 (240 and 385), so a design is enlarged without
    // distortion.
    root.transform().sizeDelta = kPlaceSize;
    auto* tile = root.AddComponent<CustomizePreviewTile>();
    engine::GameObject* frame = engine::GameObject::Create("Frame", &root);
    // Reaches 8 past the place on each side, and the design created after it covers the middle, so
    // the frame shows as a border.
    frame->transform().Stretch({-8.f, -8.f});
    engine::Image* face = PopupStyle::Rounded(frame, 20, Palette::Get(Hue::CardEdge), true);
    tile->customizeTile = CustomizeTileUI::Create(&root, "Design");
    engine::Button* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener([tile] { tile->OnClick(); });
  });
}

void AddCustomizeTileSlotButton::RegisterTemplate() {
  engine::Templates::Register(kTemplateName, [](engine::GameObject& root) {
    root.transform().sizeDelta = kPlaceSize;
    auto* slot = root.AddComponent<AddCustomizeTileSlotButton>();
    engine::GameObject* edge = engine::GameObject::Create("Edge", &root);
    edge->transform().Stretch();
    engine::Image* face = PopupStyle::Rounded(edge, 20, Palette::Get(Hue::CardEdge), true);
    engine::GameObject* inner = engine::GameObject::Create("Face", &root);
    // The inset of 6 leaves the edge behind it visible as an outline.
    inner->transform().Stretch({6.f, 6.f});
    PopupStyle::Rounded(inner, 16, Palette::Get(Hue::Card));
    engine::Button* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener([slot] { slot->OnClick(); });

    engine::GameObject* buy = PopupStyle::Box("BuyButton", &root, {0.f, 0.f}, {200.f, 260.f});
    PopupStyle::Label(buy, "Plus", {0.f, 50.f}, {160.f, 160.f}, 150.f, Palette::Get(Hue::Glow))->text = "+";
    const PopupStyle::PriceChip chip = PopupStyle::JewelPriceChip(buy, {0.f, -90.f}, 70.f);
    // The price is written once, when the builder runs, so the cost must be loaded by then.
    chip.price->text = std::to_string(GameDataManager::Instance()->customizeSlotOpenJewelCost);
    slot->buyButton = buy;

    engine::GameObject* tile = engine::GameObject::Create("NewTile", &root);
    tile->transform().Stretch({6.f, 6.f});
    slot->tileImage = PopupStyle::Rounded(tile, 16, Palette::Get(Hue::Tile));
    // It is created last and would cover the price and the plus sign, so it starts inactive.
    tile->SetActive(false);
  });
}

}  // namespace emberglen
