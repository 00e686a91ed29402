#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::testing {

// A headless engine per test: a temporary data folder, 1/50 s frames, a fixed seed and a set clock.
// Tests act, step frames and check, as a player's session would unfold.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Engine& engine() { return *engine_; }
  HeadlessBackend& backend() { return *backend_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  void Step(int frames = 1);
  // Steps until `condition` holds, at most `maxFrames`; returns whether it came true.
  template <typename Predicate>
  bool StepUntil(Predicate condition, int maxFrames = 500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  // Pointer input at canvas positions of a 1080 x 1920 reference canvas fitted to the screen.
  void Press(Vector2 canvasPos, int pointerId = 0);
  void MoveTo(Vector2 canvasPos, int pointerId = 0);
  void Release(Vector2 canvasPos, int pointerId = 0);
  // Press, one frame, release, one frame.
  void Tap(Vector2 canvasPos, int pointerId = 0);
  // Press, move in `steps` frames, release.
  void Drag(Vector2 from, Vector2 to, int steps = 10, int pointerId = 0);
  // One wheel movement over the point, in notches (y > 0 towards the top of a list).
  void Scroll(Vector2 canvasPos, Vector2 notches);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  Vector2 CanvasToScreen(Vector2 canvasPos) const;

  // An object by path from a root ("Canvas/Panel/Button"), or nullptr.
  GameObject* Find(std::string_view path) const;

  const std::vector<RecordedSound>& sounds() { return backend_->headlessAudio().plays(); }
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool LogContains(std::string_view text) const;

  // Options for the next engine; tests may change them before calling RestartEngine.
  EngineOptions options_;
  Vector2 referenceResolution_{1080.f, 1920.f};

  void RestartEngine();
  // The backend each engine runs on; a test may hand in a headless one of its own.
  virtual std::unique_ptr<HeadlessBackend> MakeBackend();

 private:
  void StartEngine();

  std::filesystem::path dataDir_;
  HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> logLines_;
  int logListener_ = 0;
};

// A fresh, empty folder under the system temp folder, removed by the caller.
std::filesystem::path MakeTempFolder(std::string_view prefix);

// Makes `assets`/Art a link to the shipped art (pictures, palette, tile mapping), for tests whose
// own assets folder holds only their tables and charts. Write nothing under it.
void LinkShippedArt(const std::filesystem::path& assets);

}  // namespace engine::testing
