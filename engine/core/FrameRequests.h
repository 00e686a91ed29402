#pragma once

#include <optional>

namespace engine {

// How a behaviour that animates or counts by itself in Update keeps the game from resting. When
// nothing on screen changes and nothing asks for frames, the desktop loop stops drawing and waits
// for input; tweens, timed routines and posted work wake it on their own, everything else asks
// here. Requests hold for the frame they are made in.
class FrameRequests {
 public:
  // The next frame is needed as soon as it is due.
  static void KeepAwake();
  // A frame is needed by `unscaledTime` (Time::unscaledTime's clock) at the latest.
  static void WakeAt(double unscaledTime);

  // Engine side: the earliest moment asked for this frame, and forgets the requests.
  static std::optional<double> Take();
  static void Reset();
};

}  // namespace engine
