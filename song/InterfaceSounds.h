#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"

namespace engine {
class SampleRenderer;
}

namespace emberglen {

class SampleWorker;

// The interface sounds "qorv_...", made from their committed description (kDescription): FluidSynth
// phrases mixed with tones of our own synthesis, each scaled to its own peak level. Rendered once on
// a worker thread, kept in the cache folder under a fingerprint of the SoundFont and the description,
// and registered with the resources on the main thread. Without a SoundFont the phrases are played
// by a plain synthesized bell, so the interface never goes silent.
class InterfaceSounds : public engine::MonoSingleton<InterfaceSounds> {
 public:
  InterfaceSounds();
  ~InterfaceSounds() override;

  static constexpr std::string_view kDescription = "Sounds/interface_sounds.json";

  // At start-up, once: loads or renders every interface sound; they are registered a few frames later.
  static void Prepare();
  // For a loading step that must not go on without them: ends once they are registered, or could
  // not be made.
  static engine::Coroutine WaitReady();

  // The sounds of a description, in its order. A sound that is not well formed is left out with a
  // warning. With no renderer, phrases use the stand-in bell.
  static std::vector<engine::AudioClip> Render(const nlohmann::json& description, engine::SampleRenderer* renderer);

  // Before Prepare (tests): another SoundFont than SoundfontFile::Path().
  void SetSoundfont(std::filesystem::path soundfont);

  bool IsReady() const { return state_ == State::Ready; }
  bool IsPending() const { return state_ == State::Pending; }
  // Names registered, in the description's order.
  const std::vector<std::string>& names() const { return names_; }
  // Whether the sounds were made now (rather than read from the cache).
  bool rendered() const { return rendered_; }
  size_t registeredBytes() const { return registeredBytes_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class State { Idle, Pending, Ready, Failed };

  void Begin(std::string description);
  void Deliver(bool rendered, const std::vector<std::shared_ptr<const engine::AudioClip>>& clips);

  State state_ = State::Idle;
  std::optional<std::filesystem::path> soundfont_;
  std::vector<std::string> names_;
  bool rendered_ = false;
  size_t registeredBytes_ = 0;
  std::shared_ptr<InterfaceSounds*> self_;
  std::unique_ptr<SampleWorker> worker_;
};

}  // namespace emberglen
