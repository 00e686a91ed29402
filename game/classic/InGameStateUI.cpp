/*
 * Shows the running score and lets a newly reached tier take its place for three seconds. Score
 * updates go on while the label is hidden, so it comes back with the current number.
 */
#include "game/classic/InGameStateUI.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/common/TierUI.h"

namespace emberglen {

void InGameStateUI::Awake() {
  if (!textScore) return;
  // Built once and replayed: a pulse per touch must not make a new tween.
  engine::RectTransform& label = textScore->gameObject().transform();
  textTweenSequence = engine::Sequence::Create()
                          .Append(engine::DOScale(label, 1.2f, 0.1f))
                          .Append(engine::DOScale(label, 1.f, 0.1f))
                          .SetAutoKill(false)
                          .SetLink(*this);
  // Held until the first SetScore, or the label would pulse as the run screen wakes.
  textTweenSequence.Pause();
}

void InGameStateUI::ShowNumber(int score) {
  if (!textScore) return;
  // Sixteen characters hold any 32-bit score with its sign. to_chars writes no terminator, so the
  // text is taken up to end.
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), score).ptr;
  // Assigning into the label's own buffer keeps its capacity: no allocation per point.
  textScore->text.assign(digits.data(), end);
}

void InGameStateUI::ResetScore() { ShowNumber(0); }

void InGameStateUI::SetScore(int score) {
  ShowNumber(score);
  // Starts from the beginning, so quick touches cut a running pulse short instead of queueing.
  textTweenSequence.Restart();
}

void InGameStateUI::ShowTier(int tier) {
  // The earlier routine's timer would otherwise hide the newer tier too soon.
  if (currentCoroutine) StopCoroutine(currentCoroutine);
  currentCoroutine = StartCoroutine(ShowTierRoutine(tier));
}

engine::Coroutine InGameStateUI::ShowTierRoutine(int tier) {
  if (textScore) textScore->gameObject().SetActive(false);
  if (tierUI) {
    tierUI->gameObject().SetActive(true);
    tierUI->ShowTier(tier, false);
  }
  co_await engine::Seconds{3.f};
  if (textScore) textScore->gameObject().SetActive(true);
  if (tierUI) tierUI->gameObject().SetActive(false);
  currentCoroutine = {};
}

}  // namespace emberglen
