/*
 * Plays reward flights as coroutines. PlayEffect starts one coroutine per flight, which spawns
 * pooled icons, and each icon is moved by a coroutine of its own until it returns to the pool. A
 * jewel flight also drives the counter text, and it does so on fixed delays rather than by waiting
 * for its icons. Jewel flights that overlap share jewelEffectCount, which UIManager reads through
 * the function provided in Awake.
 */
#include "game/common/EffectManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/ArtPaths.h"
#include "data/PlayerDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "frame/DynamicCanvasScaler.h"
#include "frame/JewelCurrencyText.h"
#include "frame/ObjectGenerator.h"
#include "frame/UIManager.h"
#include "game/common/EffectIconTemplate.h"
#include "song/SoundManager.h"

namespace emberglen {
namespace {

// Rates are the share of the remaining way covered per second, and reaches are the canvas distance
// at which a leg counts as done. The wide reach of the burst leg lets an icon turn towards its
// goal before easing has slowed it to a crawl.
constexpr float kSpreadRate = 5.f;
constexpr float kSpreadReach = 10.f;
constexpr float kFlyRate = 3.f;
constexpr float kFlyReach = 1.f;

}  // namespace

void EffectManager::Awake() {
  MonoSingleton::Awake();
  if (effectPrefab.empty()) {
    EffectIconTemplate::Register();
    effectPrefab = EffectIconTemplate::kName;
  }
  if (!effectCanvas) BuildCanvas();
  // The function reads the count when it is called, so UIManager gets the current number and not
  // the one at Awake.
  jewelFlightsGiven_ = UIManager::jewelFlightCount.Provide([this] { return jewelEffectCount; });
}

void EffectManager::BuildCanvas() {
  // On the manager's own object: made on first use, that object is a root, so the canvas spans the
  // screen like every other overlay.
  effectCanvas = gameObject().AddComponent<engine::Canvas>();
  effectCanvas->overrideSorting = true;
  effectCanvas->sortingOrder = kSortingOrder;
  gameObject().AddComponent<engine::CanvasScaler>();
  effectCanvasScaler = gameObject().AddComponent<DynamicCanvasScaler>();
  // A flight started in the frame the manager is made places its icons before the scaler's
  // first run would match the screen.
  effectCanvasScaler->SetResolution();
}

void EffectManager::PlayEffect(RewardType rewardType, EffectType effectType, int count,
                               engine::Vector2 startViewportPos, engine::Vector2 endViewportPos,
                               std::function<void()> callback) {
  StartCoroutine(
      PlayEffectCoroutine(rewardType, effectType, count, startViewportPos, endViewportPos, std::move(callback)));
}

// The parameters are taken by value because the coroutine suspends and outlives the call that
// started it.
engine::Coroutine EffectManager::PlayEffectCoroutine(RewardType rewardType, EffectType effectType, int count,
                                                     engine::Vector2 startViewportPos, engine::Vector2 endViewportPos,
                                                     std::function<void()> callback) {
  // The reward is already in the owned total, so the old total is found by subtracting: owning 130
  // after a reward of 30 gives 100. It is read before the first wait, so jewels gained during the
  // flight do not change it.
  const int before = PlayerDataManager::Instance()->GetOwnJewel() - count;
  if (rewardType != RewardType::Jewel) {
    SpawnIcons(rewardType, effectType, count, startViewportPos, endViewportPos);
    // The callback runs as soon as the icons are spawned, while they are still on their way.
    if (callback) callback();
    co_return;
  }

  // The counter layer (and its label) comes with the screen overlays.
  UIManager::Instance();
  // An earlier flight still on its way keeps the counter at its own starting total.
  if (jewelEffectCount <= 0) JewelCurrencyText::Instance()->SetJewelText(before);
  // Raised before the first wait, so a second flight started during the spawn delay already sees
  // this one and leaves the counter text alone.
  ++jewelEffectCount;
  co_await engine::Seconds{kSpawnDelay};
  UIManager::Instance()->ShowJewelCurrencyLayerForEffect();
  SoundManager::Instance()->PlaySFX(kJewelGetSound);
  SpawnIcons(rewardType, effectType, count, startViewportPos, endViewportPos);

  co_await engine::Seconds{kArrivalDelay};
  // Each flight sets its own total. With 100 owned, rewards of 10 and then 5 start flights from
  // 100 and 110, so the counter steps to 110 and then to 115.
  JewelCurrencyText::Instance()->SetJewelText(before + count);
  co_await engine::Seconds{kSettleDelay};
  // The count must drop before the layer is set again, because the overlays ignore layer changes
  // while a flight is counted.
  --jewelEffectCount;
  UIManager::Instance()->SetCurrencyLayerByState();
  if (callback) callback();
}

void EffectManager::SpawnIcons(RewardType rewardType, EffectType effectType, int count,
                               engine::Vector2 startViewportPos, engine::Vector2 endViewportPos) {
  const std::shared_ptr<engine::Sprite> picture =
      rewardType == RewardType::Jewel ? engine::Resources::LoadSprite(ArtPaths::kJewel) : EffectIconTemplate::Picture();
  const engine::Vector2 startCanvasPos = effectCanvasScaler->ViewPortToCansvasPos(startViewportPos);
  const engine::Vector2 endCanvasPos = effectCanvasScaler->ViewPortToCansvasPos(endViewportPos);
  ObjectGenerator* pool = ObjectGenerator::Instance();
  // A reward of 250 draws 100 icons, though the counter still steps by the full 250. A count of
  // zero or less draws none.
  const int iconCount = std::min(count, kMaxIconCount);
  for (int i = 0; i < iconCount; ++i) {
    engine::GameObject* icon = pool->GenerateObject(effectPrefab, &effectCanvas->gameObject());
    // If the pool gives nothing the burst stops here; icons already spawned fly on, and a jewel
    // flight keeps its timing.
    if (!icon) return;
    icon->transform().anchoredPosition = startCanvasPos;
    // Pooled icons keep the picture of their last flight.
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = picture;
    if (effectType == EffectType::Spread_Move) {
      // The start is passed in viewport units because the burst offset is added there before
      // conversion; the end is the same for all icons and is converted once.
      StartCoroutine(SpreadMove(icon, startViewportPos, endCanvasPos));
    } else {
      StartCoroutine(Move(icon, endCanvasPos));
    }
  }
}

engine::Coroutine EffectManager::SpreadMove(engine::Ref<engine::GameObject> icon, engine::Vector2 startViewportPos,
                                            engine::Vector2 endCanvasPos) {
  engine::Vector2 direction{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
  // Scaling to length one leaves the burst radius to `distance` alone. A zero vector is left as it
  // is, which avoids a division by zero and makes the start point the burst target.
  if (const float length = direction.Length(); length > 0.f) direction = direction / length;
  const float distance = engine::Random::Range(kSpreadMin, kSpreadMax);
  const engine::Vector2 spreadCanvasPos =
      effectCanvasScaler->ViewPortToCansvasPos(startViewportPos + direction * distance);
  while (StepTowards(icon, spreadCanvasPos, kSpreadRate, kSpreadReach)) co_await engine::NextFrame{};
  while (StepTowards(icon, endCanvasPos, kFlyRate, kFlyReach)) co_await engine::NextFrame{};
  ObjectGenerator::Instance()->UnActiveObject(icon.get());
}

engine::Coroutine EffectManager::Move(engine::Ref<engine::GameObject> icon, engine::Vector2 endCanvasPos) {
  while (StepTowards(icon, endCanvasPos, kFlyRate, kFlyReach)) co_await engine::NextFrame{};
  ObjectGenerator::Instance()->UnActiveObject(icon.get());
}

// Returns true while the leg still has way to go, so the callers loop on it once per frame. The
// reference is resolved on each call because the icon may be destroyed between frames.
bool EffectManager::StepTowards(const engine::Ref<engine::GameObject>& icon, engine::Vector2 target, float rate,
                                float within) {
  engine::GameObject* object = icon.get();
  if (!object) return false;
  engine::RectTransform& transform = object->transform();
  if ((transform.anchoredPosition - target).Length() <= within) return false;
  // At rate 3 a frame of 1/60 s covers 5% of the remaining way. The cap keeps a long frame from
  // overshooting: rate 5 over 0.25 s would give 1.25.
  const float t = std::min(1.f, engine::Time::deltaTime() * rate);
  transform.anchoredPosition = engine::Vector2::Lerp(transform.anchoredPosition, target, t);
  return true;
}

}  // namespace emberglen
