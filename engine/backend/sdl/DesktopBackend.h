#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Backend.h"

namespace engine {

struct DesktopOptions {
  int width = 540;  // window size in window coordinates; portrait 9:16
  int height = 960;
  bool keepSize = false;  // true: exactly this size, even past the desktop's; false: shrunk to fit it
  std::string title = "Emberglen";
  std::filesystem::path icon;  // a PNG for the window's icon; none: the system's default
  bool fullscreen = false;  // desktop full screen; F11 toggles it while running
  int audioBufferFrames = 128;  // asked of the audio device at 48 kHz; smaller answers touches sooner
  // false: the window comes up silent and OpenDesktopAudio installs the device later, so a slow
  // sound system does not hold up the first frame.
  bool openAudio = true;
  // Seconds every frame advances whatever the wall clock; 0: the wall clock. A stepped window is
  // driven by a script, not watched by a player: it draws only the frames it captures, and only
  // minimising it pauses it, not other windows taking the focus.
  double fixedStep = 0.0;
};

// The windowed backend for desktops. Nullptr, with a reason in `error`, when no window can be
// opened (no display, video driver failure).
std::unique_ptr<Backend> CreateDesktopBackend(const DesktopOptions& options, std::string* error);

// Opens the audio device a backend made with openAudio = false and installs it (or a silent one
// when there is no sound system). Before any clip is registered: clips are prepared for the device
// installed when they arrive.
void OpenDesktopAudio(Backend& desktop, int audioBufferFrames);

}  // namespace engine
