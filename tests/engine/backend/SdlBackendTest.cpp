/*
 * Exercises the SDL backend on a real display: window, waiting, drawing, clipboard, text input,
 * links and text. SdlBackendTest gives each test its own window and temporary folder and skips
 * when DISPLAY is not set. Window changes and typed text arrive through PumpEvents, so tests pump
 * before they read the result. The DesktopBackendTest cases stand apart: one hands the backend to
 * a whole Engine, the other runs a separate process that has no display. PATH, the log settings
 * and the text listener are shared by the process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/png/PngCodec.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "emberglen-sdl-XXXXXX").string();
  // An empty path means the folder could not be made; callers assert on it before using it.
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

void AddQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect r, Color color) {
  // Indices count from the vertices already present, so several quads can share one list: a second
  // quad uses 4 to 7. The two triangles share the diagonal from the first corner to the third.
  const int base = static_cast<int>(vertices.size());
  vertices.push_back({{r.x, r.y}, color, {0.f, 0.f}});
  vertices.push_back({{r.xMax(), r.y}, color, {1.f, 0.f}});
  vertices.push_back({{r.xMax(), r.yMax()}, color, {1.f, 1.f}});
  vertices.push_back({{r.x, r.yMax()}, color, {0.f, 1.f}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void DrawQuad(IRenderer& renderer, TextureId texture, Rect r, Color color) {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  AddQuad(vertices, indices, r, color);
  renderer.DrawTriangles(texture, vertices, indices);
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set); scripts/test runs these under Xvfb";
    std::string error;
    backend = SdlBackend::Create({}, &error);
    ASSERT_TRUE(backend) << error;
    dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    // TearDown also runs after SetUp has skipped or failed, when dir may still be empty.
    if (!dir.empty()) fs::remove_all(dir);
  }

  std::unique_ptr<SdlBackend> backend;
  fs::path dir;
};

TEST_F(SdlBackendTest, OpensAPortraitWindowWhoseOutputIsTheScreen) {
  backend->PumpEvents(0.0);
  const Vector2 screen = backend->screenSize();
  EXPECT_EQ(screen, backend->renderer().outputSize());
  EXPECT_GT(screen.x, 0.f);
  // The sizes are whole pixels, so the 9:16 shape holds only approximately.
  EXPECT_NEAR(screen.y / screen.x, 16.f / 9.f, 0.02f);
  EXPECT_FALSE(backend->quitRequested());
  EXPECT_FALSE(backend->isHeadless());
}

TEST_F(SdlBackendTest, AWakeFromAnotherThreadEndsAWaitAtOnce) {
  // Opening the window queues events of its own; left there, they would end the timed wait before
  // the wake does.
  while (backend->PumpEvents(0.0)) {
  }
  const auto start = std::chrono::steady_clock::now();
  std::atomic<bool> posted{false};
  std::thread poster([this, &posted] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Set before Wake, so a wait ended by that wake finds it true. In the other order the loop
    // could read false and begin another ten-second wait with nothing left to end it.
    posted = true;
    backend->Wake();
  });
  const auto waited = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // A window another test opens on the shared display sends this one events too (the focus moves):
  // the wait goes on through them until the wake is posted.
  bool woken = false;
  do {
    woken = backend->PumpEvents(10.0);
  } while (!posted && waited() < 2.0);
  poster.join();
  EXPECT_TRUE(woken);
  EXPECT_GE(waited(), 0.04);
  EXPECT_LT(waited(), 2.0) << "the wait ran on to its timeout";
}

TEST_F(SdlBackendTest, FullscreenTogglesAndTheScreenSizeFollows) {
  backend->PumpEvents(0.0);
  const Vector2 windowed = backend->screenSize();
  // The window system answers a fullscreen request in its own time, so this pumps until the change
  // shows, for at most 100 waits of 10 ms, about a second.
  auto pumpUntil = [&](auto done) {
    for (int i = 0; i < 100 && !done(); ++i) backend->PumpEvents(0.01);
  };
  backend->ToggleFullscreen();
  pumpUntil([&] { return backend->screenSize() != windowed; });
  EXPECT_TRUE(backend->fullscreen());
  EXPECT_NE(backend->screenSize(), windowed);
  EXPECT_EQ(backend->screenSize(), backend->renderer().outputSize());
  backend->ToggleFullscreen();
  pumpUntil([&] { return backend->screenSize() == windowed; });
  EXPECT_FALSE(backend->fullscreen());
  EXPECT_EQ(backend->screenSize(), windowed);
}

TEST_F(SdlBackendTest, CapturedScreenShowsQuadsBlendingAndClipping) {
  IRenderer& renderer = backend->renderer();
  const Vector2 size = renderer.outputSize();
  const Vector2 centre = size * 0.5f;
  // Straight alpha: half-transparent green over the blue clear gives half of each.
  const std::vector<uint8_t> halfGreen{0, 255, 0, 128, 0, 255, 0, 128, 0, 255, 0, 128, 0, 255, 0, 128};
  const TextureId texture = renderer.CreateTexture(2, 2, halfGreen);
  ASSERT_NE(texture, 0u);

  renderer.BeginFrame(Color{0.f, 0.f, 1.f, 1.f});
  DrawQuad(renderer, 0, {centre.x - 50.f, centre.y - 50.f, 100.f, 100.f}, Color{1.f, 0.f, 0.f, 1.f});
  DrawQuad(renderer, texture, {10.f, 10.f, 60.f, 60.f}, Color::white());
  const Rect leftHalf{0.f, 0.f, size.x / 2.f, size.y};
  renderer.SetClip(&leftHalf);
  // The bar is drawn across the full width but clipped to the left half, so below it must be
  // yellow at a quarter of the width and still blue at three quarters.
  DrawQuad(renderer, 0, {0.f, size.y - 60.f, size.x, 50.f}, Color{1.f, 1.f, 0.f, 1.f});
  renderer.SetClip(nullptr);
  const fs::path png = dir / "capture.png";
  // Captured before EndFrame, because SDL does not promise that the back buffer keeps its contents
  // once it has been presented.
  ASSERT_TRUE(renderer.CaptureScreen(png));
  renderer.EndFrame();
  renderer.DestroyTexture(texture);

  const auto image = LoadImageFile(png);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, static_cast<int>(size.x));
  ASSERT_EQ(image->height, static_cast<int>(size.y));
  auto pixel = [&](float x, float y) {
    // Rows follow each other without padding, four bytes to a pixel.
    const size_t at = (static_cast<size_t>(y) * image->width + static_cast<size_t>(x)) * 4;
    return std::vector<int>{image->rgba[at], image->rgba[at + 1], image->rgba[at + 2], image->rgba[at + 3]};
  };
  auto near = [](const std::vector<int>& actual, std::vector<int> expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
      if (std::abs(actual[i] - expected[i]) > 3) return false;
    }
    return true;
  };
  EXPECT_EQ(pixel(centre.x, centre.y), (std::vector<int>{255, 0, 0, 255}));
  // This point lies outside every quad, so it shows the clear colour alone.
  EXPECT_EQ(pixel(5.f, size.y / 3.f), (std::vector<int>{0, 0, 255, 255}));
  // Alpha 128 leaves 255 * 128 / 255 = 128 of green and 255 * 127 / 255 = 127 of blue; near allows
  // a difference of 3 for rounding in the blend.
  EXPECT_TRUE(near(pixel(40.f, 40.f), {0, 128, 127, 255}));
  EXPECT_EQ(pixel(size.x * 0.25f, size.y - 35.f), (std::vector<int>{255, 255, 0, 255}));
  EXPECT_EQ(pixel(size.x * 0.75f, size.y - 35.f), (std::vector<int>{0, 0, 255, 255}));
}

TEST_F(SdlBackendTest, ClipboardRoundTrips) {
  // The Korean word takes several bytes per character, so the text has to survive as UTF-8.
  backend->SetClipboard("Emberglen 노래 #42");
  EXPECT_EQ(backend->GetClipboard(), "Emberglen 노래 #42");
}

TEST_F(SdlBackendTest, TextArrivesOnlyWhileTextInputIsOn) {
  std::vector<std::string> typed;
  Input::SetTextListener([&](std::string_view utf8) { typed.emplace_back(utf8); });
  // Pushes a text event straight into SDL's queue and pumps it through, so no keyboard or input
  // method is involved.
  const auto type = [&](const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    SDL_PushEvent(&event);
    backend->PumpEvents(0.0);
  };
  type("off");
  backend->SetTextInputActive(true);
  type("n\xC3\xA9");
  backend->SetTextInputActive(false);
  type("off again");
  // The listener holds a reference to typed and must be gone before that vector is.
  Input::SetTextListener(nullptr);
  EXPECT_EQ(typed, std::vector<std::string>{"n\xC3\xA9"});
}

TEST_F(SdlBackendTest, OpenUrlHandsTheAddressToXdgOpenAsOneArgument) {
  const fs::path launcher = dir / "xdg-open";
  {
    std::ofstream script(launcher);
    // The script records how many arguments it got and the first of them. It writes to a temporary
    // name and renames it, so the loop waiting for the file cannot read it half written.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
              "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n";
  }
  fs::permissions(launcher, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  // A shell would split this at the space and the semicolon and run the rest, creating the file
  // pwned. One intact argument and no such file show that none was involved.
  const std::string url = "http://127.0.0.1:9/a b;touch pwned$(id)";
  const bool started = backend->OpenURL(url);
  // Restored before the assertion, which would otherwise leave the changed PATH to later tests
  // when it fails.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);

  const fs::path opened = dir / "opened";
  // The launcher runs as its own process, so its file may take a while to appear; the loop gives
  // it up to about three seconds.
  for (int i = 0; i < 300 && !fs::exists(opened); ++i) backend->PumpEvents(0.01);
  std::ifstream in(opened);
  const std::string seen{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(seen, "1|" + url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(SdlBackendTest, OpenUrlFailsWithALogLineWithoutALauncher) {
  std::vector<std::string> warnings;
  const int listener = Log::AddListener([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  Log::SetStderrEnabled(false);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // PATH now names only the test's empty folder, so no launcher can be found even if the system
  // has one.
  setenv("PATH", dir.c_str(), 1);
  const bool started = backend->OpenURL("https://127.0.0.1/");
  setenv("PATH", oldPath.c_str(), 1);
  Log::SetStderrEnabled(true);
  Log::RemoveListener(listener);
  EXPECT_FALSE(started);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("xdg-open"), std::string::npos);
}

TEST_F(SdlBackendTest, TextBitmapsBecomeTextures) {
  TextRequest request;
  request.text = "Play the song";
  const TextBitmap bitmap = backend->text().Render(request, backend->renderer());
  EXPECT_NE(bitmap.texture, 0u);
  // Layout relies on Measure and drawing on Render, so both must give the same size for the same
  // request.
  EXPECT_EQ(Vector2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)),
            backend->text().Measure(request));
  backend->renderer().DestroyTexture(bitmap.texture);
}

// A fixed step stands in for the wall clock: each frame advances by exactly the step, and frames
// follow each other without waiting for the target rate (one a second here, so a paced run of
// four frames would take three seconds).
TEST(DesktopBackendTest, AFixedStepAdvancesEveryFrameByItWithoutWaiting) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set); scripts/test runs these under Xvfb";
  std::string error;
  DesktopOptions desktop;
  desktop.fixedStep = 0.05;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(desktop, &error);
  ASSERT_TRUE(backend) << error;
  EXPECT_TRUE(backend->stepsFixedTime());
  // The measured half second is ignored in favour of the step.
  EXPECT_EQ(backend->FrameDelta(0.5), 0.05);
  const fs::path folder = MakeTempDir();
  ASSERT_FALSE(folder.empty());
  EngineOptions options;
  options.platform.dataFolder = folder / "data";
  options.platform.cacheFolder = folder / "cache";
  options.targetFrameRate = 1;
  {
    // The engine takes over the backend, and this scope ends it before its data folder is removed.
    Engine game(std::move(backend), options);
    const auto started = std::chrono::steady_clock::now();
    game.Run(4);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(Time::frameCount(), 4);
    // Four frames of 0.05 add up to 0.2 seconds of game time, however short the real run was.
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-9);
  }
  fs::remove_all(folder);
}

TEST(DesktopBackendTest, NoDisplayGivesNullAndAReason) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // The child writes its output into the pipe and has no use for the reading end.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string tool = EMBERGLEN_TOOL_desktop_probe_tool;
  ASSERT_TRUE(fs::exists(tool)) << tool << " is missing: build the desktop_probe_tool target";
  char* argv[] = {tool.data(), nullptr};
  std::string path = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  std::string home = "HOME=" + fs::temp_directory_path().string();
  // The child's whole environment: with only PATH and HOME in it there is no DISPLAY, even when
  // the test itself runs with one.
  char* envp[] = {path.data(), home.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own writing end, or the read loop below would never see the end of
  // the output.
  close(out[1]);
  ASSERT_EQ(spawned, 0);
  std::string output;
  char buffer[512];
  // Drained before waitpid: a child blocked on a full pipe would never exit, and the wait would
  // not return.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << output;
  EXPECT_NE(output.find("DISPLAY"), std::string::npos) << output;
}

}  // namespace
}  // namespace engine
