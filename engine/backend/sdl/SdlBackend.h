#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextEngine.h"
#include "engine/platform/Backend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// A resizable high-DPI window with an SDL renderer (accelerated, else software), SDL_ttf text,
// mouse, touch and keyboard input, the system clipboard and xdg-open for web addresses.
// Screen size is the renderer's output size in pixels. Minimised or unfocused counts as paused.
class SdlBackend : public Backend {
 public:
  static std::unique_ptr<SdlBackend> Create(const DesktopOptions& options, std::string* error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool isHeadless() const override { return false; }
  IRenderer& renderer() override { return *renderer_; }
  ITextEngine& text() override { return text_; }
  IAudioDevice& audio() override { return *audio_; }
  double Seconds() override;
  double FrameDelta(double measured) override { return fixedStep_ > 0.0 ? fixedStep_ : measured; }
  bool stepsFixedTime() const override { return fixedStep_ > 0.0; }
  bool showsEveryFrame() const override { return fixedStep_ <= 0.0; }
  // Waits for the first event up to `seconds` (whole milliseconds; less than one only polls), then
  // takes whatever else is queued. Each event goes to Input the moment it is read.
  bool PumpEvents(double seconds) override;
  // Pushes an event of our own into SDL's queue (thread-safe), which ends a wait.
  void Wake() override;
  // The window's display mode's refresh, else the display's current one.
  double refreshRate() const override;
  bool SetVsync(bool on) override;
  bool TakeRedrawRequest() override { return std::exchange(redraw_, false); }
  bool quitRequested() const override { return quit_; }
  bool paused() const override { return paused_; }
  Vector2 screenSize() const override { return screenSize_; }
  void SetClipboard(std::string_view text) override;
  std::string GetClipboard() override;
  void SetTextInputActive(bool active) override;
  // Starts xdg-open without a shell and without waiting; it is reaped on later event pumps.
  bool OpenURL(const std::string& url) override;
  std::optional<ImageData> DecodeImage(std::span<const uint8_t> fileBytes) override;
  // libcurl, SQLite and FluidSynth.
  std::unique_ptr<WebClient> CreateWebClient() override;
  std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& path) override;
  SampleRendererOpener sampleRendererOpener() const override;

  // Sound goes nowhere until a device is installed here.
  void SetAudioDevice(std::unique_ptr<IAudioDevice> device);
  void ToggleFullscreen();
  bool fullscreen() const;

 private:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer, double fixedStep);
  void Handle(const SDL_Event& event);
  void UpdateGeometry();
  void ReapChildren();

  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
  SdlTextEngine text_;
  SdlInput input_;
  std::unique_ptr<IAudioDevice> audio_;
  Vector2 screenSize_;
  std::vector<pid_t> children_;
  uint64_t counterStart_ = 0;
  double counterFrequency_ = 1.0;
  double fixedStep_ = 0.0;
  struct WindowedPlace {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;
  uint32_t wakeEvent_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  bool redraw_ = false;
};

}  // namespace engine
