/*
 * Builds one key chip per column under a single canvas group and shows or hides them all through
 * that group's alpha. Create leaves the group at zero; RunLaid resets whatever the previous run
 * left going and decides whether to start the coroutine, which holds the labels visible and then
 * hands over to a fade tween.
 */
#include "game/common/LaneKeyLabels.h"

#include <string>

#include "data/Palette.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/BoardCore.h"
#include "game/common/BoardRunHost.h"
#include "game/common/KeyboardLanes.h"

namespace emberglen {

using engine::GameObject;

LaneKeyLabels* LaneKeyLabels::Create(GameObject* view) {
  GameObject* root = GameObject::Create("LaneKeys", view);
  root->transform().Stretch();
  auto* group = root->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  group->blocksRaycasts = false;
  auto* keys = root->AddComponent<LaneKeyLabels>();
  keys->group = group;

  const LaneKeyBindings bindings = LaneKeyBindings::Load(LaneKeyBindings::DefaultFile());
  for (int lane = 0; lane < LaneKeyBindings::kLanes; ++lane) {
    GameObject* chip = GameObject::Create("Lane" + std::to_string(lane), root);
    // Centres each chip in its quarter of the width: lanes 0 to 3 land at 0.125, 0.375, 0.625 and
    // 0.875.
    const float x = (static_cast<float>(lane) + 0.5f) / static_cast<float>(LaneKeyBindings::kLanes);
    chip->transform().anchorMin = chip->transform().anchorMax = {x, 0.f};
    chip->transform().pivot = {0.5f, 0.f};
    chip->transform().anchoredPosition = {0.f, kBottomMargin};
    chip->transform().sizeDelta = kChipSize;
    auto* back = chip->AddComponent<engine::Image>();
    back->sprite = engine::GeneratedSprites::Get().RoundedRect(26);
    back->type = engine::Image::Type::Sliced;
    back->color = Palette::Get(Hue::CardEdge).WithAlpha(0.85f);
    back->raycastTarget = false;

    GameObject* key = GameObject::Create("Key", chip);
    key->transform().Stretch({10.f, 6.f});
    auto* label = key->AddComponent<engine::Text>();
    // The bindings are read once, at creation, so a later edit of the file does not change these
    // texts.
    label->text = LaneKeyBindings::KeyName(bindings.lanes[static_cast<size_t>(lane)]);
    label->fontSize = 60.f;
    label->bestFit = true;
    label->bestFitMinSize = 28.f;
    label->color = Palette::Get(Hue::Glow);
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    keys->labels[static_cast<size_t>(lane)] = label;
  }
  return keys;
}

void LaneKeyLabels::RunLaid() {
  // Taken at every run, so only the run just played counts.
  const bool keysUsed = KeyboardLanes::TakeKeysUsed();
  const bool firstRuns = PlayerDataManager::Instance()->GetTotalPlayCount() < kFirstRuns;
  // Both a waiting coroutine and a running fade may be left from the last run; either would change
  // the alpha of the new one if not stopped.
  if (showing_) StopCoroutine(showing_);
  showing_ = {};
  engine::DOKill(*group);
  group->alpha = 0.f;
  if (keysUsed || firstRuns) showing_ = StartCoroutine(ShowUntilUnderWay());
}

bool LaneKeyLabels::IsShowing() const { return group->alpha > 0.f; }

engine::Coroutine LaneKeyLabels::ShowUntilUnderWay() {
  group->alpha = 1.f;
  // The board and its host are looked up anew at each check, so the wait simply goes on while
  // either is null.
  co_await engine::Until{[this] { return board && board->runHost() && board->runHost()->IsPlaying(); }};
  co_await engine::Seconds{kShownSeconds};
  // From here only the tween is left, which RunLaid ends with DOKill, so the handle is cleared.
  showing_ = {};
  engine::DOFade(*group, 0.f, kFadeSeconds);
}

}  // namespace emberglen
