/*
 * Animates the two texts of the match-making panel. ResetWaitingPanel readies them, SetStatusText
 * pops in messages as the room fills, and StartReadyAnimation runs the count-down as a coroutine
 * that ends by shrinking both away.
 */
#include "game/versus/PVPWaitingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kGoHoldSeconds = 0.7f;
constexpr float kShrinkSeconds = 0.3f;

void PopIn(engine::Text& text) {
  engine::RectTransform& t = text.transform();
  // A pop or shrink still running would fight over the same scale, so it is ended before the text
  // restarts from zero.
  engine::DOKill(t);
  t.localScale = {0.f, 0.f};
  engine::DOScale(t, 1.f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

void ShrinkAway(engine::Text* text) {
  if (text) engine::DOScale(text->transform(), 0.f, kShrinkSeconds).SetEase(engine::Ease::InBack);
}

}  // namespace

void PVPWaitingPanel::ResetWaitingPanel() {
  // Stopping the coroutine does not end tweens it has already started, so those are killed
  // separately below.
  StopAllCoroutines();
  gameObject().SetActive(true);
  for (engine::Text* text : {waitText, statusText}) {
    if (!text) continue;
    engine::DOKill(text->transform());
    text->transform().localScale = {1.f, 1.f};
    text->text.clear();
  }
}

void PVPWaitingPanel::SetStatusText(const std::string& msg) {
  if (!statusText) return;
  statusText->text = msg;
  PopIn(*statusText);
}

int PVPWaitingPanel::StartReadyAnimation() {
  StartCoroutine(ReadyAnimation());
  // Three one-second counts, then 0.7 s of "Go!!" and 0.3 s of shrinking: 3 + 1 = 4 seconds.
  return kCountFrom + 1;
}

engine::Coroutine PVPWaitingPanel::ReadyAnimation() {
  SoundManager* sounds = SoundManager::Instance();
  for (int count = kCountFrom; count >= 1; --count) {
    if (waitText) {
      waitText->text = std::to_string(count);
      PopIn(*waitText);
    }
    sounds->PlaySFX("qorv_ingame_count");
    co_await engine::Seconds{1.f};
  }
  if (waitText) {
    waitText->text = kGoText;
    PopIn(*waitText);
  }
  sounds->PlaySFX("qorv_ingame_count_start");
  co_await engine::Seconds{kGoHoldSeconds};
  ShrinkAway(waitText);
  ShrinkAway(statusText);
}

}  // namespace emberglen
