#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Object;
class RectTransform;
class TweenNode;

// Advances every tween and sequence once per frame, after the behaviours' Update and the
// routines. A frame of running tweens allocates nothing: finished ones are dropped in place.
class TweenManager final : public EngineSystem {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The running engine's manager, or nullptr.
  static TweenManager* Current();
  // Hands a new tween to the current manager; without one it never plays.
  static void Track(std::shared_ptr<TweenNode> node);

  void Update() override;
  bool NeedsFrames() const override { return AnyPlaying(); }

  // Kills every tween and sequence that animates `target` or is linked to it; with `complete`
  // they jump to their end values and call OnComplete first. Returns how many were killed.
  int Kill(const Object& target, bool complete = false);
  int Kill(const RectTransform& target, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens and sequences not yet killed, kept ones included.
  size_t activeCount() const;
  // Whether any tween or sequence still moves (paused and finished kept ones do not).
  bool AnyPlaying() const;

 private:
  int KillConcerning(const void* target, bool complete);
  void Sweep();

  std::vector<std::shared_ptr<TweenNode>> nodes_;
  TweenManager* previous_ = nullptr;
};

}  // namespace engine
