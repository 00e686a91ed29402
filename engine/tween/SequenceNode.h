#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

// A timeline of tweens, intervals and callbacks, played as one tween. Children keep their own
// eases and delays; each captures its start values when the timeline first reaches it, so
// consecutive moves of one target chain.
class SequenceNode final : public TweenNode {
 public:
  SequenceNode() : TweenNode(0.f, Ease::Linear) {}

  void Append(std::shared_ptr<TweenNode> child);
  void Join(std::shared_ptr<TweenNode> child);
  void Insert(double at, std::shared_ptr<TweenNode> child);
  void AppendInterval(float seconds);
  void AppendCallback(std::function<void()> callback);
  void InsertCallback(double at, std::function<void()> callback);

  void Release() override;

 protected:
  void Render(float progress, float eased, int loop) override;
  void RenderStart() override;
  bool TargetAlive() const override;
  bool Targets(const void* object) const override;

 private:
  struct Entry {
    std::shared_ptr<TweenNode> node;  // or a callback
    std::function<void()> callback;
    double start = 0.0;
    bool fired = false;
  };

  void Place(Entry entry);
  // Moves the timeline to `to`, children in time order when going forward and reversed when going
  // back, so the child that comes latest in the direction of play writes last.
  void Drive(double to);

  std::vector<Entry> entries_;
  double lastStart_ = 0.0;
  double cursor_ = 0.0;
  int loop_ = 0;
};

}  // namespace engine
