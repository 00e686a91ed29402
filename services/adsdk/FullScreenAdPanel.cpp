/*
 * Builds and runs one full-screen advert panel, either an interstitial with a locked close button
 * or a rewarded advert with a progress bar. Open stores the callbacks and the start time and shows
 * the panel; Update then lays out the controls and refreshes the countdown against the unscaled
 * clock. Reaching a rewarded advert's full length sets watched_ and calls completed; Close hides
 * the panel and hands watched_ to closed. The panel is built once and reused, so Open resets what
 * the last advert left.
 */
#include "services/adsdk/FullScreenAdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/LocalizingStringManager.h"
#include "data/Palette.h"
#include "engine/core/FrameRequests.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/PopupStyle.h"
#include "frame/TitleBackdrop.h"
#include "services/adsdk/HouseCreative.h"
#include "services/adsdk/MobileAds.h"

namespace emberglen::adsdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

// The corner controls, in points: the close button, the badge and their distance from the edges.
constexpr float kCloseSize = 36.f;
constexpr Vector2 kBadgeSize{34.f, 18.f};
constexpr float kMargin = 10.f;
constexpr float kBarHeight = 8.f;

// Creates a child pinned to one corner, {0, 1} being the top left and {1, 1} the top right.
// PlaceInPoints later reads this anchor back to know which way is inward.
GameObject* Corner(const char* name, GameObject* parent, Vector2 corner) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetAnchorPoint(corner);
  return o;
}

// Keeps a corner control `size` points large, `margin` points from its corner's edges.
void PlaceInPoints(GameObject* o, Vector2 size, Vector2 margin) {
  const float pixels = MobileAds::PixelsPerPoint();
  const Vector2 corner = o->transform().anchorMin;
  o->transform().sizeDelta = {size.x * pixels, size.y * pixels};
  // Offsets point inward: a corner at x 1 gets a negative x and one at y 1 a negative y. At 2
  // pixels per point, a 10-point margin at the top right becomes {-20, -20}.
  o->transform().anchoredPosition = {(corner.x > 0.5f ? -margin.x : margin.x) * pixels,
                                     (corner.y > 0.5f ? -margin.y : margin.y) * pixels};
}

GameObject* CrossBar(GameObject* parent, float rotation) {
  GameObject* bar = GameObject::Create("Bar", parent);
  bar->transform().anchorMin = {0.5f, 0.5f};
  bar->transform().anchorMax = {0.5f, 0.5f};
  bar->transform().localRotation = rotation;
  Image* image = PopupStyle::Rounded(bar, 4, Palette::Get(Hue::ButtonLabel));
  image->raycastTarget = false;
  return bar;
}

}  // namespace

FullScreenAdPanel* FullScreenAdPanel::Create(GameObject* overlay, Kind kind) {
  GameObject* root = GameObject::Create(kind == Kind::Interstitial ? kInterstitialName : kRewardedName, overlay);
  root->transform().Stretch();
  // Takes every touch: nothing of the game can be used under the advert.
  root->AddComponent<Image>()->color = Palette::Get(Hue::Night);
  auto* panel = root->AddComponent<FullScreenAdPanel>();
  panel->kind_ = kind;
  panel->stage_ = GameObject::Create("Stage", root);
  panel->stage_->transform().SetAnchorPoint({0.5f, 0.5f});
  panel->stage_->transform().sizeDelta = {HouseCreative::kStageWidth, HouseCreative::kStageHeight};

  panel->badge_ = Corner("AdBadge", root, {0.f, 1.f});
  PopupStyle::Rounded(panel->badge_, 8, Palette::Get(Hue::AdBadge));
  engine::Text* badgeLabel = PopupStyle::Label(panel->badge_, "Label", {}, {1.f, 1.f}, 20.f, Palette::Get(Hue::Ink));
  badgeLabel->transform().Stretch();
  badgeLabel->outlineDistance = 0.f;
  badgeLabel->bestFit = true;
  LocalizingStringManager::Instance()->SetLangValue(badgeLabel, "Ad_Badge");
  panel->badgeLabel_ = badgeLabel;

  panel->closeObject_ = Corner(kCloseName, root, {1.f, 1.f});
  Image* face = panel->closeObject_->AddComponent<Image>();
  face->sprite = engine::GeneratedSprites::Get().Circle(128);
  face->color = Palette::Get(Hue::Chip).WithAlpha(0.85f);
  panel->closeButton_ = panel->closeObject_->AddComponent<engine::Button>();
  panel->closeButton_->SetTargetGraphic(face);
  panel->closeButton_->onClick.AddListener([panel] { panel->Close(); });
  panel->closeCross_ = GameObject::Create("Cross", panel->closeObject_);
  panel->closeCross_->transform().Stretch();
  CrossBar(panel->closeCross_, 45.f);
  CrossBar(panel->closeCross_, -45.f);
  panel->countdown_ = PopupStyle::Label(panel->closeObject_, "Countdown", {}, {1.f, 1.f}, 40.f, Palette::Get(Hue::Text));
  panel->countdown_->transform().Stretch();
  panel->countdown_->bestFit = true;

  // Only a rewarded panel has the bar and its text. On an interstitial these pointers stay null,
  // which is why Layout tests progressBar_ and Refresh returns before touching them.
  if (kind == Kind::Rewarded) {
    panel->progressBar_ = Corner("Progress", root, {0.f, 1.f});
    PopupStyle::Rounded(panel->progressBar_, 8, Palette::Get(Hue::Chip).WithAlpha(0.85f));
    GameObject* fill = GameObject::Create("Fill", panel->progressBar_);
    fill->transform().Stretch();
    panel->progressFill_ = fill->AddComponent<Image>();
    panel->progressFill_->color = Palette::Get(Hue::Ember);
    panel->progressFill_->type = Image::Type::Filled;
    panel->progressFill_->fillMethod = Image::FillMethod::Horizontal;
    panel->progressFill_->raycastTarget = false;
    panel->progressText_ = PopupStyle::Label(root, "ProgressText", {}, {1.f, 1.f}, 20.f, Palette::Get(Hue::Text));
    panel->progressText_->transform().SetAnchorPoint({0.f, 1.f});
    panel->progressText_->alignment = engine::TextAnchor::MiddleLeft;
    panel->progressText_->bestFit = true;
  }
  // The active flag is also the open state that isOpen reads, so the panel must start inactive.
  root->SetActive(false);
  return panel;
}

void FullScreenAdPanel::Open(uint32_t creative, float seconds, Callbacks callbacks) {
  callbacks_ = std::move(callbacks);
  seconds_ = seconds;
  openedAt_ = engine::Time::unscaledTime();
  watched_ = false;
  // The seconds shown are 0 or more, so -1 makes the first Refresh write the text even when this
  // advert starts at the number the last one ended on.
  shownSecond_ = -1;
  if (creative_) {
    creative_->SetActive(false);
    engine::Destroy(creative_);
  }
  creative_ = HouseCreative::BuildFullScreen(stage_, creative);
  creative_->SetAsFirstSibling();
  gameObject().SetActive(true);
  // Done here as well as in Update, so the panel has the window's size and fresh controls as soon
  // as it is shown.
  Layout();
  Refresh();
}

bool FullScreenAdPanel::isOpen() const { return gameObject().activeSelf(); }

double FullScreenAdPanel::Elapsed() const { return engine::Time::unscaledTime() - openedAt_; }

bool FullScreenAdPanel::canClose() const { return kind_ == Kind::Rewarded || Elapsed() >= seconds_; }

float FullScreenAdPanel::progress() const {
  // A zero or negative length counts as complete, which also avoids dividing by zero. Six seconds
  // into a 15 second video gives 0.4.
  return seconds_ <= 0.f ? 1.f : std::clamp(static_cast<float>(Elapsed() / seconds_), 0.f, 1.f);
}

void FullScreenAdPanel::Close() {
  // Close is public, so it does not rely on the button being disabled; the isOpen check keeps a
  // second call from reporting the same advert again.
  if (!isOpen() || !canClose()) return;
  // Hidden before the callback runs, so isOpen is already false when closed is called.
  gameObject().SetActive(false);
  // Taken first: the game may show the next advert from its handlers' consequences.
  Callbacks callbacks = std::exchange(callbacks_, {});
  if (callbacks.closed) callbacks.closed(watched_);
}

void FullScreenAdPanel::Leave() {
  if (isOpen() && callbacks_.leaving) callbacks_.leaving();
}

void FullScreenAdPanel::Update() {
  // A showing advert counts down in real time.
  engine::FrameRequests::KeepAwake();
  Layout();
  Refresh();
}

void FullScreenAdPanel::Refresh() {
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (kind_ == Kind::Interstitial) {
    const bool closable = canClose();
    closeButton_->SetInteractable(closable);
    closeCross_->SetActive(closable);
    countdown_->gameObject().SetActive(!closable);
    // Rounded up, so a 5 second delay reads 5 through its first second and 1 through its last;
    // with 3.2 seconds left it reads 4.
    const int second = static_cast<int>(std::ceil(seconds_ - Elapsed()));
    if (!closable && second != shownSecond_) {
      shownSecond_ = second;
      texts->SetTextString(countdown_, std::to_string(second));
    }
    return;
  }
  countdown_->gameObject().SetActive(false);
  progressFill_->fillAmount = progress();
  // watched_ latches, so completed is called once per Open although progress stays at 1 until the
  // panel is closed.
  if (!watched_ && progress() >= 1.f) {
    watched_ = true;
    if (callbacks_.completed) callbacks_.completed();
  }
  // Once watched, the second is pinned to 0, so the granted text is set once and the check below
  // skips it from then on.
  const int second = watched_ ? 0 : static_cast<int>(std::ceil(seconds_ - Elapsed()));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (watched_) texts->SetLangValue(progressText_, "Ad_Reward_Granted");
  else texts->SetLangValueParam(progressText_, "Ad_Reward_Countdown", std::to_string(second));
}

void FullScreenAdPanel::Layout() {
  const Vector2 screen = engine::Platform::screenSize();
  // The smaller of the two ratios keeps the whole stage inside the window. A window of another
  // shape shows the panel's plain background along the two sides left over.
  const float fit = std::min(screen.x / HouseCreative::kStageWidth, screen.y / HouseCreative::kStageHeight);
  stage_->transform().localScale = {fit, fit};
  // Centres the badge on the close button's height: the 18-point badge starts (36 - 18) / 2 = 9
  // points below the margin, 19 from the top.
  PlaceInPoints(badge_, kBadgeSize, {kMargin, kMargin + (kCloseSize - kBadgeSize.y) * 0.5f});
  PlaceInPoints(closeObject_, {kCloseSize, kCloseSize}, {kMargin, kMargin});
  const float pixels = MobileAds::PixelsPerPoint();
  badgeLabel_->fontSize = 12.f * pixels;
  countdown_->fontSize = 18.f * pixels;
  const float crossLength = kCloseSize * 0.5f * pixels;
  for (size_t i = 0; i < closeCross_->childCount(); ++i) {
    closeCross_->GetChild(i)->transform().sizeDelta = {crossLength, 3.f * pixels};
  }
  if (!progressBar_) return;
  // Between the badge and the close button, with the countdown under it.
  const float left = kMargin * 2.f + kBadgeSize.x;
  // The room between the badge and the close button, less a margin at each side of them. In a
  // window 360 points wide, left is 54 and the bar gets 360 - 54 - 20 - 36 = 250 points.
  const float width = screen.x / pixels - left - kMargin * 2.f - kCloseSize;
  PlaceInPoints(progressBar_, {width, kBarHeight}, {left, kMargin + (kCloseSize - kBarHeight) * 0.5f});
  PlaceInPoints(&progressText_->gameObject(), {width, 18.f}, {left, kMargin + kCloseSize});
  progressText_->fontSize = 14.f * pixels;
}

}  // namespace emberglen::adsdk
