#pragma once

#include <functional>
#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace engine {
class HeadlessBackend;
}

namespace emberglen {
class AutoPlayer;
}

namespace emberglen::app {

// The headless game a `play` command runs one bot-played run in: fixed 1/50 s frames, the options'
// data folder, language and seed, the shared parts registered, a returning player, and the bot on a
// persistent object. The command registers and opens its own scene.
class HeadlessRun {
 public:
  explicit HeadlessRun(const CommandLine& options);

  engine::Engine& game() { return *game_; }
  engine::HeadlessBackend& backend() { return *backend_; }
  AutoPlayer& bot() { return *bot_; }
  // Steps frames until `ready` holds. The samples render on a worker in real time while headless
  // frames fly by, so this waits in wall time: false after a minute.
  bool StepUntil(const std::function<bool()>& ready);

 private:
  std::unique_ptr<engine::Engine> game_;
  engine::HeadlessBackend* backend_ = nullptr;
  AutoPlayer* bot_ = nullptr;
};

}  // namespace emberglen::app
