/*
 * Shows one short message at a time on its own canvas. Awake builds the hidden canvas and label,
 * Show fills and reveals them and starts the FadeAway coroutine, and that coroutine hides them
 * again. The handle in fade_ links the two, so a new message can cancel the old one's timer. Show
 * and text need Awake to have run, as they use its pointers unchecked.
 */
#include "frame/ScreenNotice.h"

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/PopupStyle.h"

namespace emberglen {

namespace {

constexpr float kFadeSeconds = 0.3f;

}  // namespace

void ScreenNotice::Awake() {
  MonoSingleton::Awake();
  // The visuals hang on a child, so hiding them leaves this object, which runs the coroutine,
  // active.
  engine::GameObject* root = engine::GameObject::Create("ScreenNotice", &gameObject());
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<DynamicCanvasScaler>();
  group_ = root->AddComponent<engine::CanvasGroup>();
  group_->alpha = 0.f;
  group_->blocksRaycasts = false;

  engine::GameObject* panel = PopupStyle::Box("Panel", root, {0.f, 260.f}, {960.f, 190.f}, {0.5f, 0.f});
  PopupStyle::Rounded(panel, 40, Palette::Get(Hue::Ink).WithAlpha(0.92f));
  label_ = PopupStyle::Label(panel, "Text", {0.f, 0.f}, {900.f, 170.f}, 40.f, Palette::Get(Hue::Text));
  label_->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  root->SetActive(false);
}

void ScreenNotice::Show(std::string_view text) {
  label_->text = std::string(text);
  group_->gameObject().SetActive(true);
  group_->alpha = 1.f;
  // A fade left running would dim and hide the new message on the old one's schedule.
  if (fade_) StopCoroutine(fade_);
  fade_ = StartCoroutine(FadeAway());
}

const std::string& ScreenNotice::text() const {
  // The result is a reference, so the empty case needs a string that outlives the call.
  static const std::string kNone;
  return group_->gameObject().activeSelf() ? label_->text : kNone;
}

engine::Coroutine ScreenNotice::FadeAway() {
  co_await engine::RealSeconds{kShowSeconds};
  // Unscaled time keeps the fade going while the game's time is stopped. At t = 0.15 alpha is 0.5.
  for (float t = 0.f; t < kFadeSeconds; t += engine::Time::unscaledDeltaTime()) {
    group_->alpha = 1.f - t / kFadeSeconds;
    co_await engine::NextFrame{};
  }
  group_->gameObject().SetActive(false);
  fade_ = {};
}

}  // namespace emberglen
