/*
 * Keeps one process-wide list of callbacks and hands each mixed buffer to them in the order they
 * were added. A single non-recursive mutex covers adding, removing and the whole publishing loop,
 * so an observer must not call Add or Remove from its callback.
 */
#include "engine/audio/AudioTap.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct TapState {
  // Held while observers run, so Remove cannot return during a call.
  std::mutex mutex;
  int nextId = 1;
  std::vector<std::pair<int, AudioTap::Observer>> observers;
};

TapState& State() {
  static TapState state;
  return state;
}

}  // namespace

int AudioTap::Add(Observer observer) {
  TapState& s = State();
  std::lock_guard lock(s.mutex);
  const int id = s.nextId++;
  s.observers.emplace_back(id, std::move(observer));
  return id;
}

void AudioTap::Remove(int id) {
  TapState& s = State();
  std::lock_guard lock(s.mutex);
  // An unknown or already removed id matches nothing and leaves the list as it was.
  std::erase_if(s.observers, [id](const auto& entry) { return entry.first == id; });
}

void AudioTap::Publish(const MixedAudio& buffer) {
  TapState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& [id, observer] : s.observers) observer(buffer);
}

}  // namespace engine
