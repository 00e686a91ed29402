/*
 * Builds and tears down a headless engine around each test and turns canvas positions into
 * injected input. Input calls queue events on the backend, and stepping frames lets the engine act
 * on them. The engine owns the backend while the fixture keeps a plain pointer to it, renewed at
 * every start.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <random>

#include "engine/core/DefaultSystems.h"
#include "engine/platform/Clock.h"

namespace engine::testing {

std::filesystem::path MakeTempFolder(std::string_view prefix) {
  std::random_device device;
  const auto folder = std::filesystem::temp_directory_path() /
                      (std::string(prefix) + "-" + std::to_string(device()) + std::to_string(device()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Throws if `assets` already holds an entry named Art.
void LinkShippedArt(const std::filesystem::path& assets) {
  std::filesystem::create_directories(assets);
  std::filesystem::create_directory_symlink(std::filesystem::path(EMBERGLEN_ASSETS_DIR) / "Art", assets / "Art");
}

void EngineFixture::SetUp() {
  dataDir_ = MakeTempFolder("emberglen-test");
  options_.platform.dataFolder = dataDir_ / "data";
  options_.platform.cacheFolder = dataDir_ / "cache";
  options_.platform.language = "en";
  options_.seed = 12345;
  Clock::SetLocal({2026, 12, 23, 14, 5, 9});
  Log::SetStderrEnabled(false);
  // Listens before the engine starts, so start-up lines are kept too. Warnings gain a prefix that
  // tests can search for.
  logListener_ = Log::AddListener([this](LogLevel level, std::string_view line) {
    logLines_.push_back((level == LogLevel::Warning ? "warning: " : "") + std::string(line));
  });
  StartEngine();
}

// The engine goes first, while its folder, clock and log listener still stand. The listener
// captures this fixture, so it must be removed before the fixture dies. A folder that can't be
// deleted doesn't fail the test.
void EngineFixture::TearDown() {
  engine_.reset();
  Log::RemoveListener(logListener_);
  Log::SetStderrEnabled(true);
  Clock::UseSystemClock();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

std::unique_ptr<HeadlessBackend> EngineFixture::MakeBackend() {
  return std::make_unique<HeadlessBackend>(0.02, Vector2{540.f, 960.f});
}

void EngineFixture::StartEngine() {
  auto backend = MakeBackend();
  backend_ = backend.get();
  engine_ = std::make_unique<Engine>(std::move(backend), options_);
  InstallDefaultSystems(*engine_);
}

void EngineFixture::RestartEngine() {
  // Destroys the old engine before the new one is built; plain assignment would have both alive at
  // once. The data folder and collected log lines carry over.
  engine_.reset();
  StartEngine();
}

void EngineFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

// Scales by width and flips y: on a 540 x 960 screen the scale is 0.5, so canvas (540, 500)
// becomes (270, 960 - 250 = 710).
Vector2 EngineFixture::CanvasToScreen(Vector2 canvasPos) const {
  // Matches a canvas scaled to fit the screen width (the portrait default).
  const Vector2 screen = backend_->screenSize();
  const float scale = screen.x / referenceResolution_.x;
  return {canvasPos.x * scale, screen.y - canvasPos.y * scale};
}

void EngineFixture::Press(Vector2 canvasPos, int pointerId) {
  backend_->InjectPointer({PointerEvent::Type::Down, pointerId, CanvasToScreen(canvasPos)});
}

void EngineFixture::MoveTo(Vector2 canvasPos, int pointerId) {
  backend_->InjectPointer({PointerEvent::Type::Move, pointerId, CanvasToScreen(canvasPos)});
}

void EngineFixture::Release(Vector2 canvasPos, int pointerId) {
  backend_->InjectPointer({PointerEvent::Type::Up, pointerId, CanvasToScreen(canvasPos)});
}

void EngineFixture::Tap(Vector2 canvasPos, int pointerId) {
  Press(canvasPos, pointerId);
  Step();
  Release(canvasPos, pointerId);
  Step();
}

void EngineFixture::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
  Press(from, pointerId);
  Step();
  // Starting at 1 makes the last move land exactly on `to`: ten steps go 0.1, 0.2 up to 1.0. With
  // zero steps there is no move and no division.
  for (int i = 1; i <= steps; ++i) {
    MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps), pointerId);
    Step();
  }
  Release(to, pointerId);
  Step();
}

void EngineFixture::Scroll(Vector2 canvasPos, Vector2 notches) {
  backend_->InjectScroll({CanvasToScreen(canvasPos), notches});
}

void EngineFixture::PressKey(KeyCode key) { backend_->InjectKey({key, true, false}); }
void EngineFixture::ReleaseKey(KeyCode key) { backend_->InjectKey({key, false, false}); }

// For "Canvas/Panel/Button" the root must be named "Canvas" and is asked for "Panel/Button". If it
// lacks that path, the search goes on to later roots of the same name.
GameObject* EngineFixture::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : engine_->world().roots()) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool EngineFixture::LogContains(std::string_view text) const {
  return std::any_of(logLines_.begin(), logLines_.end(),
                     [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace engine::testing
