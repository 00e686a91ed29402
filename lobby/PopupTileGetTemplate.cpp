/*
 * Builds the template of the popup that announces an unlocked tile: a glow, two sparkles, the
 * picture, a line of text and an OK button that closes it. The picture starts without a sprite and
 * is kept in imageTile, which SetData fills when the popup is used.
 */
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupList.h"
#include "frame/PopupStyle.h"
#include "frame/UISpriteLink.h"
#include "lobby/PopupTileGet.h"

namespace emberglen {
namespace {

constexpr engine::Vector2 kPanelSize{860.f, 1040.f};
constexpr engine::Vector2 kPictureSize{230.f, 369.f};  // a short tile's 96 x 154 shape
constexpr float kPictureY = 90.f;
constexpr float kOkY = -390.f;

}  // namespace

void PopupTileGet::RegisterTemplate() {
  PopupList::Register(PopupType::PopupTileGet, [](engine::GameObject& root) {
    const LocalizingStringManager* texts = LocalizingStringManager::Instance();
    engine::GameObject* card = PopupStyle::Panel(root, kPanelSize);
    PopupTileGet* popup = root.AddComponent<PopupTileGet>();
    // The unlock sound is the popup's own greeting.
    popup->isPlayOpenSound = false;
    texts->SetLangValue(PopupStyle::Title(card), "Popup_Tile_Get_Title");

    // Shares the picture's position at 1.3 times its size: 230 x 369 becomes 299 x 479.7, which
    // leaves a rim of about 35 at the sides and 55 above and below.
    engine::GameObject* glow = PopupStyle::Box("Glow", card, {0.f, kPictureY}, kPictureSize * 1.3f);
    PopupStyle::Rounded(glow, 120, Palette::Get(Hue::Glow).WithAlpha(0.18f));
    // The sparkles sit at x -200 and 210, clear of the picture, which reaches only 115 to each
    // side.
    for (const engine::Vector2 at : {engine::Vector2{-200.f, 250.f}, engine::Vector2{210.f, -20.f}}) {
      PopupStyle::Picture(PopupStyle::Box("Sparkle", card, at, {90.f, 90.f}), UISpriteLink::tagImage(TagType::New));
    }
    engine::GameObject* picture = PopupStyle::Box("Tile", card, {0.f, kPictureY}, kPictureSize);
    popup->imageTile = PopupStyle::Picture(picture, nullptr);
    texts->SetLangValue(PopupStyle::Body(card, {0.f, -210.f}, {760.f, 120.f}), "Popup_Tile_Get_Desc");

    const PopupStyle::StyledButton ok = PopupStyle::PrimaryButton(card, "OkButton", {0.f, kOkY});
    texts->SetLangValue(ok.label, "Popup_OK");
    ok.button->onClick.AddListener([popup] { popup->OnPopupClose(); });
  });
}

}  // namespace emberglen
