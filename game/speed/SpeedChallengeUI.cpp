/*
 * Fills and animates the texts of a speed run. Awake builds two paused tween sequences and then
 * calls Init, which looks up the wording and writes the opening values. During the run SetScore
 * and ShowTextMoreFaster change a label and restart its sequence, while ShowTier reveals the
 * widget that Init hid. Each widget pointer may be null, and its part is then skipped.
 */
#include "game/speed/SpeedChallengeUI.h"

#include <algorithm>
#include <cstdio>

#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "frame/TextFormat.h"
#include "game/common/TierInfo.h"
#include "game/common/TierUI.h"

namespace emberglen {

namespace {

// Two decimals into the label's own buffer, so a score change never allocates.
void ShowTwoDecimals(engine::Text& label, float value) {
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(value));
  // snprintf returns a negative count on failure; raised to 0 it empties the label instead of
  // turning into a huge size. A score of 3.14159 gives "3.14" and a count of 4.
  label.text.assign(digits, static_cast<size_t>(std::max(n, 0)));
}

std::string TwoDecimals(float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(value));
  return digits;
}

}  // namespace

void SpeedChallengeUI::Awake() {
  // Built once and replayed from the start: a pulse per tile must not make a new tween.
  if (textScore) {
    engine::RectTransform& label = textScore->transform();
    // Auto-kill is off because SetScore restarts this same sequence after it has finished. One
    // pulse takes 0.2 s.
    textScoreTweenSequence = engine::Sequence::Create()
                                 .Append(engine::DOScale(label, 1.2f, 0.1f))
                                 .Append(engine::DOScale(label, 1.f, 0.1f))
                                 .SetAutoKill(false)
                                 .SetLink(*this);
    textScoreTweenSequence.Pause();
  }
  if (textMoreFaster) {
    engine::RectTransform& label = textMoreFaster->transform();
    // Hidden at scale zero until the first announcement.
    label.localScale = {0.f, 0.f};
    // Runs 2.4 s in all: 0.2 s to pop in, 2 s at rest, 0.2 s to leave. It ends at scale 0, so the
    // label hides itself without a further call.
    textMoreFasterTweenSequence = engine::Sequence::Create()
                                      .Append(engine::DOScale(label, 1.2f, 0.1f))
                                      .Append(engine::DOScale(label, 1.f, 0.1f))
                                      .AppendInterval(2.f)
                                      .Append(engine::DOScale(label, 1.2f, 0.1f))
                                      .Append(engine::DOScale(label, 0.f, 0.1f))
                                      .SetAutoKill(false)
                                      .SetLink(*this);
    textMoreFasterTweenSequence.Pause();
  }
  Init();
}

void SpeedChallengeUI::Init() {
  for (size_t i = 0; i < stepTexts_.size(); ++i) {
    // The keys count from 1, so index 0 holds the text of step 1 and index 3 that of step 4.
    stepTexts_[i] = LocalizingStringManager::Instance()->GetLangValue(TextFormat::Format("Speed_Challenge_Step_{0}", i + 1));
  }
  if (textMoreFaster) {
    size_t longest = 0;
    for (const std::string& step : stepTexts_) longest = std::max(longest, step.size());
    // Room for the longest text is reserved up front, so swapping announcements later need not
    // grow the label's buffer.
    textMoreFaster->ReserveText(longest);
  }
  const float best = PlayerDataManager::Instance()->GetSpeedChallengeScore();
  // The world record is never shown below the player's own best: with a stored record of 11 and a
  // best of 12.5, both lines read 12.50.
  const float world = std::max(GameDataManager::Instance()->speedChallengeWorldRecord, best);
  const LocalizingStringManager& texts = *LocalizingStringManager::Instance();
  if (textScore) textScore->text = "0";
  if (textWorldRecord) {
    textWorldRecord->text = TextFormat::Format(texts.GetLangValue("Speed_Challange_World_Record"), TwoDecimals(world));
  }
  if (textMyRecord) {
    textMyRecord->text = TextFormat::Format(texts.GetLangValue("Speed_Challange_My_Record"), TwoDecimals(best));
  }
  if (tierUI) tierUI->gameObject().SetActive(false);
}

void SpeedChallengeUI::SetScore(float score) {
  if (!textScore) return;
  // Tiles can follow faster than the 0.2 s pulse, so the label is put back to its rest size before
  // the pulse starts again.
  textScore->transform().localScale = {1.f, 1.f};
  ShowTwoDecimals(*textScore, score);
  textScoreTweenSequence.Restart();
}

void SpeedChallengeUI::ShowTextMoreFaster(int step) {
  if (!textMoreFaster) return;
  textMoreFaster->transform().localScale = {1.f, 1.f};
  // Steps outside 1 to 4 use the nearest text: step 7 shows the fourth and step 0 the first.
  textMoreFaster->text = stepTexts_[static_cast<size_t>(std::clamp(step, 1, 4) - 1)];
  textMoreFasterTweenSequence.Restart();
}

void SpeedChallengeUI::ShowTier(int tier) {
  if (!tierUI || tier <= 0) return;
  tierUI->gameObject().SetActive(true);
  tierUI->ShowTier(std::min(tier, TierInfo::GetMaxTier()), true);
}

}  // namespace emberglen
