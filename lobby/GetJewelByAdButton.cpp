/*
 * Builds the jewel-for-video button and runs it from tap to reward. Create lays out the parts and
 * subscribes to the overlays' change event; Start and that event both go through SetButton, which
 * reads the player's record and sets the look and the touch state together. A tap goes through
 * ViewRewardAD, whose callback reaches GainEffect once the ad service reports back.
 */
#include "lobby/GetJewelByAdButton.h"

#include <string>

#include "data/ArtPaths.h"
#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "frame/TextFormat.h"
#include "frame/UIManager.h"
#include "frame/UISpriteLink.h"
#include "game/common/EffectManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

using engine::GameObject;

constexpr float kBadgeDiameter = 52.f;
constexpr float kBadgeOut = 16.f;

// A round "play video" mark: an ember disc with a white triangle.
GameObject* VideoMark(GameObject* parent, float height) {
  // The mark hangs from the right edge, 14 in, with its pivot on its own right side, so a larger
  // height grows it leftwards.
  GameObject* mark = PopupStyle::Box("VideoMark", parent, {-14.f, 0.f}, {height, height}, {1.f, 0.5f});
  mark->transform().pivot = {1.f, 0.5f};
  engine::Image* disc = mark->AddComponent<engine::Image>();
  disc->sprite = engine::GeneratedSprites::Get().Circle(128);
  disc->color = Palette::Get(Hue::Ember);
  // Decoration must not take touches, or it would cover the pill that the button listens on.
  disc->raycastTarget = false;
  GameObject* play = PopupStyle::Box("Play", mark, {height * 0.05f, 0.f}, {height * 0.42f, height * 0.42f});
  PopupStyle::Picture(play, engine::Resources::LoadSprite(ArtPaths::kJewelAdPlay), Palette::Get(Hue::ButtonLabel));
  return mark;
}

}  // namespace

GetJewelByAdButton* GetJewelByAdButton::Create(GameObject* slot) {
  GameObject* root = GameObject::Create("GetJewelByAdButton", slot);
  root->transform().Stretch();
  const engine::Vector2 size = slot->transform().size();
  // A radius of half the height makes the ends half circles; a slot 100 high gives 50.
  engine::Image* pill = PopupStyle::Rounded(root, static_cast<int>(size.y * 0.5f), Palette::Get(Hue::Chip).WithAlpha(0.9f), true);
  auto* button = root->AddComponent<GetJewelByAdButton>();
  // The subscription is held in the component itself, as its callback uses the bare button
  // pointer.
  button->refresh_ = UIManager::onJewelAdButtonChanged.Subscribe([button] { button->SetButton(); });
  button->canvas = root->AddComponent<engine::CanvasGroup>();
  engine::Button* tap = root->AddComponent<engine::Button>();
  tap->SetTargetGraphic(pill);
  tap->onClick.AddListener([button] { button->ViewRewardAD(); });

  // The jewel and its amount sit as on the counter above, so the two read as one set.
  GameObject* icon = PopupStyle::Box("Jewel", root, {10.f, 0.f}, {size.y - 12.f, size.y - 12.f}, {0.f, 0.5f});
  icon->transform().pivot = {0.f, 0.5f};
  PopupStyle::Picture(icon, UISpriteLink::jewel());
  GameObject* amount = GameObject::Create("JewelAmountText", root);
  amount->transform().Stretch();
  // Keeps the text clear of both pictures. In a pill 100 high the jewel ends 98 from the left and
  // the video mark begins 94 from the right, 192 together, while the text is made 230 narrower
  // than the pill.
  amount->transform().sizeDelta = {-(size.y * 2.f + 30.f), 0.f};
  amount->transform().anchoredPosition = {-10.f, 0.f};
  engine::Text* amountText = amount->AddComponent<engine::Text>();
  amountText->fontSize = 54.f;
  amountText->color = Palette::Get(Hue::Text);
  amountText->alignment = engine::TextAnchor::MiddleCenter;
  amountText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  amountText->raycastTarget = false;
  button->jewelAmountText = amountText;
  VideoMark(root, size.y - 20.f);

  // Astride the pill's top left corner, off the jewel it counts and short of the counter above.
  button->remainCount =
      PopupStyle::Box("RemainCount", root, {-kBadgeOut, 0.f}, {kBadgeDiameter, kBadgeDiameter}, {0.f, 1.f});
  // A centred pivot puts the middle of the badge on the pill's top edge, 16 left of its corner.
  button->remainCount->transform().pivot = {0.5f, 0.5f};
  engine::Image* badge = button->remainCount->AddComponent<engine::Image>();
  badge->sprite = engine::GeneratedSprites::Get().Circle(128);
  badge->color = Palette::Get(Hue::Red);
  badge->raycastTarget = false;
  button->remainCountText = PopupStyle::Label(button->remainCount, "RemainCountText", {},
                                              {kBadgeDiameter, kBadgeDiameter}, 34.f, Palette::Get(Hue::ButtonLabel));
  return button;
}

void GetJewelByAdButton::Start() {
  SetButton();
  // Relies on SetButton having just set the canvas: the prompt is reported only if the button can
  // be tapped.
  if (canvas->blocksRaycasts) AppEventManager::Instance()->SendAppsFlyerEventRewardADPrompt(AdPlacement::Lobby_Jewel);
}

// Needs the player record and every part made by Create. With a reward of 5 the label reads "+5";
// once no view is left the pill fades to 0.3, ignores touches and hides its badge.
void GetJewelByAdButton::SetButton() {
  const PlayerDataManager* player = PlayerDataManager::Instance();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  texts->SetTextString(jewelAmountText, TextFormat::Format("+{0}", AdNetworkManager::Instance()->dailyRewardJewelCount));
  texts->SetTextString(remainCountText, std::to_string(player->GetDailyAdRemainCount()));
  const bool canView = player->CanViewPopupRewardAd();
  canvas->alpha = canView ? 1.f : kDisabledAlpha;
  canvas->blocksRaycasts = canView;
  canvas->interactable = canView;
  remainCount->SetActive(canView);
}

void GetJewelByAdButton::ViewRewardAD() {
  // Asked again at the tap, since the record may have changed after the last SetButton.
  if (!PlayerDataManager::Instance()->CanViewPopupRewardAd()) return;
  SoundManager::Instance()->PlaySFX("qorv_common_click");
  AdNetworkManager* ads = AdNetworkManager::Instance();
  ads->ShowRewardAd(RewardInfo{RewardType::Jewel, ads->dailyRewardJewelCount, -1}, AdPlacement::Lobby_Jewel,
                    [self = engine::Ref<GetJewelByAdButton>(this)] {
                      // The button may be gone by the time the video ends, so the callback holds a
                      // Ref and does nothing when it comes back null.
                      if (GetJewelByAdButton* alive = self.get()) alive->GainEffect();
                    });
}

void GetJewelByAdButton::GainEffect() {
  const int jewels = AdNetworkManager::Instance()->dailyRewardJewelCount;
  // Only the picture of the gain: the jewels fly from the middle of the view to the counter, and
  // no jewels are added here.
  EffectManager::Instance()->PlayEffect(RewardType::Jewel, EffectType::Spread_Move, jewels, {0.5f, 0.5f},
                                        UIManager::Instance()->GetJewelViewportPos());
  // Counts the view after the reward, so a video that never reaches this callback does not use up
  // one of the day's views here.
  PlayerDataManager::Instance()->ViewDailyRewardAd();
}

}  // namespace emberglen
