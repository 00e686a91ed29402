/*
 * Holds one process-wide clock that BeginFrame advances once per call. It keeps scaled and
 * unscaled versions of the step and of the running total, and caps the step while adding rested
 * time to the totals only. During a fixed step the delta getters report the fixed length instead
 * of the frame's.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
  float delta = 0.f;
  float unscaledDelta = 0.f;
  float scale = 1.f;
  double time = 0.0;
  double unscaledTime = 0.0;
  int frameCount = 0;
  int targetFrameRate = 50;
  bool inFixedStep = false;
};

TimeState& State() {
  static TimeState state;
  return state;
}

// A frame that took longer than this (a debugger pause, a stalled window) must not make the
// game jump; routines and the board would otherwise leap forward.
constexpr double kMaxFrameDelta = 0.1;

}  // namespace

float Time::deltaTime() { return State().inFixedStep ? fixedDeltaTime * State().scale : State().delta; }
float Time::unscaledDeltaTime() { return State().inFixedStep ? fixedDeltaTime : State().unscaledDelta; }
float Time::timeScale() { return State().scale; }
void Time::SetTimeScale(float scale) { State().scale = std::max(0.f, scale); }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
int Time::frameCount() { return State().frameCount; }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = std::max(1, framesPerSecond); }

void Time::Reset() { State() = TimeState{}; }

void Time::BeginFrame(double unscaledDelta, double restedSeconds) {
  TimeState& s = State();
  // The upper bound is kept at zero or more because std::clamp needs ordered bounds. For a 2 s
  // frame with 1.5 s rested, 0.5 s remains and is capped to 0.1, so the step is 0.1 and
  // unscaledTime grows by 1.6.
  const double rested = std::clamp(restedSeconds, 0.0, std::max(0.0, unscaledDelta));
  const double clamped = std::clamp(unscaledDelta - rested, 0.0, kMaxFrameDelta);
  s.unscaledDelta = static_cast<float>(clamped);
  s.delta = static_cast<float>(clamped * s.scale);
  s.unscaledTime += clamped + rested;
  s.time += (clamped + rested) * s.scale;
  ++s.frameCount;
}

void Time::SetInFixedStep(bool inFixedStep) { State().inFixedStep = inFixedStep; }

}  // namespace engine
