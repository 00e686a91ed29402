#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

namespace emberglen::app {

// The game as `emberglen` starts it, on a headless backend in fixed 1/50 s frames: the persistent
// start-up, the connectivity checker, the data tables, the scenes of the classic loop and the
// title. Start opens the title; the caller steps the frames.
class HeadlessGame {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    std::string language;  // empty: the system's
    uint64_t seed = 1;
    bool offline = false;
  };

  explicit HeadlessGame(const Options& options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // False, with the problems written to `err`, when the required tables cannot be read.
  bool Start(std::ostream& err);

  engine::Engine& engine() { return *engine_; }
  engine::HeadlessBackend& backend() { return *backend_; }

 private:
  engine::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace emberglen::app
