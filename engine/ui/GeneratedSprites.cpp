/*
 * Serves shapes of a requested size by picking a committed picture and changing how many of its
 * pixels make one canvas unit. Each sized method limits its arguments, looks in its own map and
 * builds the sprite through View on a miss. A picture that fails to load leaves a null entry, so
 * the next request tries again.
 */
#include "engine/ui/GeneratedSprites.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The smallest committed size that is at least `wanted`, so pictures shrink rather than blur.
template <size_t N>
int AtLeast(const std::array<int, N>& sizes, int wanted) {
  // A wanted 20 gives 32 from the rounded radii; 200 is past the end and gives 128, which then has
  // to be enlarged.
  const auto it = std::lower_bound(sizes.begin(), sizes.end(), wanted);
  return it == sizes.end() ? sizes.back() : *it;
}

// `path` shown so that `pixels` of it span `units` canvas units; none when it is not committed.
std::shared_ptr<Sprite> View(const std::string& path, float pixels, float units) {
  std::shared_ptr<Sprite> picture = Resources::LoadSprite(path);
  if (!picture) return nullptr;
  // Radius 20 uses the 32-pixel corner at 32 / 20 = 1.6 pixels per unit, so the corner spans 20
  // units.
  return Sprite::Rescaled(std::move(picture), pixels / units);
}

}  // namespace

std::string GeneratedSprites::RoundedPath(int radius) { return "Art/engine/rounded-" + std::to_string(radius); }
std::string GeneratedSprites::CirclePath(int diameter) { return "Art/engine/circle-" + std::to_string(diameter); }
std::string GeneratedSprites::ShadowPath(int blurSixteenths) {
  return "Art/engine/shadow-" + std::to_string(blurSixteenths);
}

GeneratedSprites& GeneratedSprites::Get() {
  UiSystem* system = Engine::Get().GetSystem<UiSystem>();
  assert(system && "generated sprites need the UI system");
  return system->generatedSprites();
}

std::shared_ptr<Sprite> GeneratedSprites::WhiteSquare() { return Resources::LoadSprite(kWhitePath); }

std::shared_ptr<Sprite> GeneratedSprites::FocusRing() { return Resources::LoadSprite(kFocusRingPath); }

std::shared_ptr<Sprite> GeneratedSprites::RoundedRect(int radius) {
  // Keeps the division in View away from zero.
  radius = std::max(radius, 1);
  auto& slot = rounded_[radius];
  if (!slot) {
    const int committed = AtLeast(kRoundedRadii, radius);
    slot = View(RoundedPath(committed), static_cast<float>(committed), static_cast<float>(radius));
  }
  return slot;
}

std::shared_ptr<Sprite> GeneratedSprites::Circle(int diameter) {
  diameter = std::max(diameter, 2);
  auto& slot = circles_[diameter];
  if (!slot) {
    const int committed = AtLeast(kCircleDiameters, diameter);
    slot = View(CirclePath(committed), static_cast<float>(committed), static_cast<float>(diameter));
  }
  return slot;
}

std::shared_ptr<Sprite> GeneratedSprites::SoftShadow(int radius, int blur) {
  radius = std::max(radius, 1);
  blur = std::max(blur, 1);
  auto& slot = shadows_[{radius, blur}];
  if (!slot) {
    // Radius 20 with blur 12 gives 16 * 12 / 32 = 6, shown at 48 / 32 = 1.5 pixels per unit.
    const int share =
        static_cast<int>(std::lround(16.f * static_cast<float>(blur) / static_cast<float>(radius + blur)));
    // The committed shares run from 4 to 10 without gaps, so a clamped value is always one of
    // them.
    const int committed = std::clamp(share, kShadowBlurSixteenths.front(), kShadowBlurSixteenths.back());
    slot = View(ShadowPath(committed), static_cast<float>(kShadowEdge), static_cast<float>(radius + blur));
  }
  return slot;
}

}  // namespace engine
