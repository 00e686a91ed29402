#pragma once

namespace engine {

class IRenderer;

// An engine-wide service stepped with the frame (tweens, UI layout and drawing, web completions).
// Each hook runs once per frame at its point of the frame order.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After input and posted work, before Start and Update.
  virtual void PreUpdate() {}
  // After the behaviours' Update and the routines.
  virtual void Update() {}
  // After the behaviours' LateUpdate.
  virtual void LateUpdate() {}
  virtual void Render(IRenderer& /*renderer*/) {}
  // Whether it has work that moves on by itself (a playing tween), so the loop must not rest.
  virtual bool NeedsFrames() const { return false; }
};

}  // namespace engine
