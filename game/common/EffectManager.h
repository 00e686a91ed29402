#pragma once

#include <functional>
#include <string>

#include "data/RewardInfo.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/MonoSingleton.h"
#include "engine/core/Object.h"
#include "game/common/EffectType.h"

namespace engine {
class Canvas;
class GameObject;
class Sprite;
}  // namespace engine

namespace emberglen {

class DynamicCanvasScaler;

// The reward flight: a burst of icons springs out around a point of the screen and flies to the
// jewel counter, and for jewels the counter steps from the old total to the new one as they land.
// The reward is credited before a flight starts; the flight only shows it. Made on first use with
// its own overlay canvas, drawn above the popups and the jewel counter.
class EffectManager : public engine::MonoSingleton<EffectManager> {
 public:
  static constexpr int kMaxIconCount = 100;
  static constexpr int kSortingOrder = 20;
  static inline const char* const kJewelGetSound = "qorv_lobby_jewel_get";
  // Seconds from the start of a jewel flight to the burst, from the burst to the counter's step,
  // and from the step to the end of the flight.
  static constexpr float kSpawnDelay = 0.5f;
  static constexpr float kArrivalDelay = 2.f;
  static constexpr float kSettleDelay = 1.f;
  // The burst radius, in viewport units.
  static constexpr float kSpreadMin = 0.05f;
  static constexpr float kSpreadMax = 0.1f;

  // Jewel flights in progress. While any runs, the counter keeps the total of the first flight's
  // start until each flight's own arrival sets it, and the screen overlays ignore layer changes.
  int jewelEffectCount = 0;
  engine::Canvas* effectCanvas = nullptr;
  DynamicCanvasScaler* effectCanvasScaler = nullptr;
  std::string effectPrefab;

  // Starts one flight of `count` rewards from `startViewportPos` to `endViewportPos` (0..1 across
  // and up the screen); `callback` may be empty.
  void PlayEffect(RewardType rewardType, EffectType effectType, int count, engine::Vector2 startViewportPos,
                  engine::Vector2 endViewportPos, std::function<void()> callback = {});

 protected:
  // Tells the screen overlays how many jewel flights are landing.
  void Awake() override;

 private:
  engine::Coroutine PlayEffectCoroutine(RewardType rewardType, EffectType effectType, int count,
                                        engine::Vector2 startViewportPos, engine::Vector2 endViewportPos,
                                        std::function<void()> callback);
  void SpawnIcons(RewardType rewardType, EffectType effectType, int count, engine::Vector2 startViewportPos,
                  engine::Vector2 endViewportPos);
  engine::Coroutine SpreadMove(engine::Ref<engine::GameObject> icon, engine::Vector2 startViewportPos,
                               engine::Vector2 endCanvasPos);
  engine::Coroutine Move(engine::Ref<engine::GameObject> icon, engine::Vector2 endCanvasPos);
  // One frame of easing: moves the icon `rate` × frame time of the remaining way to `target`, unless
  // it is already within `within` canvas units (or gone), which ends that leg.
  static bool StepTowards(const engine::Ref<engine::GameObject>& icon, engine::Vector2 target, float rate,
                          float within);
  void BuildCanvas();

  engine::Subscription jewelFlightsGiven_;
};

}  // namespace emberglen
