/*
 * Creates the SDL window backend under SDL's dummy audio driver and checks that its audio device
 * is the mixer, opened with the requested buffer size and announced in one log line. It needs a
 * display and is skipped without one.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The window's backend opens the mixer itself, with the buffer the desktop options ask for.
TEST(SdlBackendAudio, TheWindowComesWithTheMixerAtTheAskedBuffer) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set); scripts/test runs these under Xvfb";
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Kept as a copy, since setenv may invalidate the pointer getenv returned.
  const std::optional<std::string> oldDriver = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<std::string> lines;
  // Listening starts before Create because the device logs its line while it is being opened.
  const int listener = Log::AddListener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  DesktopOptions options;
  options.audioBufferFrames = 128;
  std::string error;
  auto backend = SdlBackend::Create(options, &error);
  Log::RemoveListener(listener);
  ASSERT_TRUE(backend) << error;
  auto* mixer = dynamic_cast<SdlMixerAudioDevice*>(&backend->audio());
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->bufferFrames(), 128);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("audio: dummy at 48000 Hz, 128-frame"); }),
            1);
  // Closed before the variable is restored, so the device goes away under the driver it was opened
  // with.
  backend.reset();
  if (oldDriver) {
    setenv("SDL_AUDIODRIVER", oldDriver->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace engine
