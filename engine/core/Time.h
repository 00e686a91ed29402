#pragma once

namespace engine {

// The one logical clock of the game. All timing reads the frame's values from here.
class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;

  // During FixedUpdate these report the fixed step, as physics-style code expects.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since the engine started.
  static double time();
  // Unscaled seconds since the engine started (real time on the desktop, stepped headless).
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static int frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Engine side.
  static void Reset();
  // `restedSeconds` of the delta were spent resting: the clocks take them whole, while the frame's
  // delta (what motion steps by) is the rest of it, capped as ever.
  static void BeginFrame(double unscaledDelta, double restedSeconds = 0.0);
  static void SetInFixedStep(bool inFixedStep);
};

}  // namespace engine
