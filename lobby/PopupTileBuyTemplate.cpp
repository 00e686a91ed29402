/*
 * Builds the purchase popup's template: a card with title, close button, tile picture, price and
 * buy button. The popup component is added before the buttons because their listeners capture it,
 * and the picture and price are stored in its fields so that SetData can fill them later.
 */
#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "lobby/PopupTileBuy.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kPanelSize{860.f, 1000.f};
// 230 / 96 x 154 is about 369, so the picture keeps the tile's proportions.
constexpr engine::Vector2 kPictureSize{230.f, 369.f};  // a short tile's 96 x 154 shape
constexpr float kPictureY = 90.f;
constexpr float kPriceY = -200.f;
constexpr float kBuyY = -380.f;

}  // namespace

void PopupTileBuy::RegisterTemplate() {
  PopupList::Register(PopupType::PopupTileBuy, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, kPanelSize);
    PopupTileBuy* popup = root.AddComponent<PopupTileBuy>();
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Tile_Buy_Title");
    PopupStyle::CloseButton(card).button->onClick.AddListener([popup] { popup->OnPopupClose(); });

    engine::GameObject* picture = PopupStyle::Box("Tile", card, {0.f, kPictureY}, kPictureSize);
    popup->imageTile = PopupStyle::Picture(picture, nullptr);
    popup->textPrice = PopupStyle::JewelPriceChip(card, {0.f, kPriceY}).price;

    const PopupStyle::StyledButton buy = PopupStyle::PrimaryButton(card, "BuyButton", {0.f, kBuyY});
    texts->SetLangValue(buy.label, "Popup_Tile_Buy_Button");
    // Buy checks the balance itself, so a tap with too few jewels leaves the popup open.
    buy.button->onClick.AddListener([popup] { popup->Buy(); });
    popup->buyButton = buy.button;
    popup->firstSelected = buy.button;
  });
}

}  // namespace emberglen
