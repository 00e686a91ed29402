#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace emberglen {

// The glow at a hold tile's start point: it breathes while the bool parameter "glowStart" is set.
class FootPrintAnimator : public engine::Behaviour {
 public:
  engine::Image* glow = nullptr;

  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;

 protected:
  void Update() override;

 private:
  bool glowStart_ = false;
  float phase_ = 0.f;
};

}  // namespace emberglen
