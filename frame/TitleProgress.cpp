/*
 * Shows preparation progress as a bar with a pulsing spark at its end. Build assembles the objects
 * and stores the group, fill and spark that Update then drives every frame. Update asks Fraction
 * for the target, eases shown_ towards it, places the fill and the spark from that one value, and
 * fades the group once the bar is full. It runs on unscaled time, so a stopped game clock does not
 * hold it.
 */
#include "frame/TitleProgress.h"

#include <algorithm>
#include <cmath>

#include "data/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "song/InstrumentSamples.h"

namespace emberglen {
namespace {

using engine::GameObject;

constexpr engine::Vector2 kBarSize{560.f, 10.f};
constexpr float kSparkSize = 44.f;
// Fast enough to keep up with the worker, slow enough that one finished set does not jump.
constexpr float kCatchUpPerSecond = 4.f;

engine::Image* Bar(GameObject* o, engine::Color color) {
  engine::Image* image = o->AddComponent<engine::Image>();
  image->sprite = engine::GeneratedSprites::Get().RoundedRect(5);
  image->type = engine::Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

float Fraction() {
  // Start-up's answer takes precedence, even when it is 0. Without it the sample worker decides,
  // and with no worker either the result is 1, so the bar fills and fades out.
  if (const std::optional<float> startup = TitleProgress::startupFraction.Ask()) return *startup;
  return InstrumentSamples::HasInstance() ? InstrumentSamples::Instance()->PreparedFraction() : 1.f;
}

}  // namespace

TitleProgress* TitleProgress::Build(GameObject* parent, float y) {
  GameObject* bar = GameObject::Create("SampleProgress", parent);
  bar->transform().SetAnchorPoint({0.5f, 0.5f});
  bar->transform().anchoredPosition = {0.f, y};
  bar->transform().sizeDelta = kBarSize;
  Bar(bar, Palette::Get(Hue::Night).WithAlpha(0.7f));
  auto* progress = bar->AddComponent<TitleProgress>();
  progress->group = bar->AddComponent<engine::CanvasGroup>();
  progress->group->blocksRaycasts = false;

  GameObject* fill = GameObject::Create("Fill", bar);
  fill->transform().Stretch();
  progress->fill = Bar(fill, Palette::Get(Hue::Ember));
  // Replaces the sliced type set by Bar, as fillAmount only has an effect on a filled image.
  progress->fill->type = engine::Image::Type::Filled;
  progress->fill->fillMethod = engine::Image::FillMethod::Horizontal;
  progress->fill->fillAmount = 0.f;

  GameObject* spark = GameObject::Create("Spark", bar);
  // Anchored to the middle of the bar's left edge, so its x is simply the filled length: 280 at
  // one half.
  spark->transform().SetAnchorPoint({0.f, 0.5f});
  spark->transform().sizeDelta = {kSparkSize, kSparkSize};
  progress->spark = spark->AddComponent<engine::Image>();
  progress->spark->sprite = engine::GeneratedSprites::Get().SoftShadow(8, 16);
  progress->spark->type = engine::Image::Type::Sliced;
  progress->spark->color = Palette::Get(Hue::Glow);
  progress->spark->raycastTarget = false;
  return progress;
}

void TitleProgress::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  const float target = Fraction();
  // The step is proportional to the gap: from 0 towards 0.5 with dt 0.02 it is 0.5 * 4 * 0.02 =
  // 0.04. The floor of 0.05 keeps at least 0.2 per second, so the target is really reached, and
  // min stops the bar from passing it.
  shown_ = std::min(target, shown_ + std::max(target - shown_, 0.05f) * kCatchUpPerSecond * dt);
  breath_ += dt;
  fill->fillAmount = shown_;
  spark->transform().anchoredPosition = {shown_ * kBarSize.x, 0.f};
  // Swings between 0.1 and 1, so the spark never vanishes, with a period of about 1.26 s.
  spark->color.a = 0.55f + 0.45f * std::sin(breath_ * 5.f);
  if (shown_ >= 1.f) group->alpha = std::max(0.f, group->alpha - dt / kFadeSeconds);
}

}  // namespace emberglen
