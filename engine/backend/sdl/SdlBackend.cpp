#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/backend/curl/CurlWebClient.h"
#include "engine/backend/fluidsynth/FluidSynthRenderer.h"
#include "engine/backend/png/PngCodec.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

constexpr double kUnreportedRefreshRate = 60.0;

// Stands in until the real audio device is installed, so the game runs (silently) without one.
class UninstalledAudioDevice : public SilentAudioDevice {
 public:
  void PlayAt(std::shared_ptr<const AudioClip>, float, int, SampleTime, int) override {
    if (!warned_) Log::Warning("no audio device installed; sounds are not played");
    warned_ = true;
  }

 private:
  bool warned_ = false;
};

std::string NoDisplayHint() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return {};
  return " (neither DISPLAY nor WAYLAND_DISPLAY is set: start it from a desktop session or under xvfb-run)";
}

void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
  const std::optional<ImageData> image = LoadImageFile(file);
  if (!image) {
    Log::Warning("no window icon: cannot read " + file.string());
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->rgba.data()), image->width,
                                                            image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("no window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Keeps the 9:16 window inside the desktop when the screen is smaller than the asked size.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
  const double limit = usable.h * 0.95;
  if (height <= limit) return;
  const double scale = limit / height;
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}

}  // namespace

std::unique_ptr<Backend> CreateDesktopBackend(const DesktopOptions& options, std::string* error) {
  return SdlBackend::Create(options, error);
}

void OpenDesktopAudio(Backend& desktop, int audioBufferFrames) {
  static_cast<SdlBackend&>(desktop).SetAudioDevice(SdlMixerAudioDevice::OpenOrSilent(audioBufferFrames));
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const DesktopOptions& options, std::string* error) {
  auto fail = [error](std::string message) -> std::unique_ptr<SdlBackend> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  // Touches stay touches and the mouse stays the mouse: no synthesised doubles either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Vsync is the engine's choice (SetVsync), made once it knows how it paces the frames.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return fail(std::string("cannot start video: ") + SDL_GetError() + NoDisplayHint());
  }
  // Without a display SDL falls back to drivers nobody can see; only take those when asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(requested && *requested)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display to open a window on (SDL found only its " + driver + " driver)" + NoDisplayHint());
  }
  // Drawing in software, SDL would otherwise hand every finished frame to an OpenGL context to
  // show; where that GL is itself software (no GPU, a virtual display) it costs a second copy and
  // a pool of busy threads. X11 shows the frame directly. Only the software renderer reads this.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int width = std::max(1, options.width), height = std::max(1, options.height);
  if (!options.keepSize) FitToDisplay(width, height);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    std::string message = std::string("cannot open a window: ") + SDL_GetError() + NoDisplayHint();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::move(message));
  }
  if (!options.icon.empty()) SetIcon(window, options.icon);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::string message = std::string("cannot create a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(std::move(message));
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) Log::Info(std::string("renderer: ") + info.name);
  std::unique_ptr<SdlBackend> backend(new SdlBackend(window, renderer, options.fixedStep));
  if (options.openAudio) OpenDesktopAudio(*backend, options.audioBufferFrames);
  return backend;
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, double fixedStep)
    : window_(window),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer)),
      audio_(std::make_unique<UninstalledAudioDevice>()),
      counterStart_(SDL_GetPerformanceCounter()),
      counterFrequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      fixedStep_(fixedStep),
      wakeEvent_(SDL_RegisterEvents(1)) {
  UpdateGeometry();
  // SDL starts with text input on; it waits for a text field instead.
  SDL_StopTextInput();
}

SdlBackend::~SdlBackend() {
  audio_.reset();
  renderer_.reset();
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  // Video stays up for the rest of the process: quitting it unloads the display libraries SDL
  // opened, stranding their own allocations, and the next window would only load them again.
}

double SdlBackend::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) / counterFrequency_;
}

bool SdlBackend::PumpEvents(double seconds) {
  ReapChildren();
  SDL_Event event;
  bool any = false;
  const int waitMs = static_cast<int>(std::floor(seconds * 1000.0));
  if (waitMs > 0 && !quit_ && SDL_WaitEventTimeout(&event, waitMs)) {
    Handle(event);
    any = true;
  }
  while (SDL_PollEvent(&event)) {
    Handle(event);
    any = true;
  }
  return any;
}

void SdlBackend::Wake() {
  if (wakeEvent_ == static_cast<uint32_t>(-1)) return;
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

double SdlBackend::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  // X servers without a mode clock (Xvfb, some remote displays) give no rate; they still draw at
  // the common desktop refresh, which is what the window is then paced to.
  return kUnreportedRefreshRate;
}

bool SdlBackend::SetVsync(bool on) { return SDL_RenderSetVSync(sdlRenderer_, on ? 1 : 0) == 0; }

void SdlBackend::Handle(const SDL_Event& event) {
  if (event.type == wakeEvent_) return;  // its only work was ending the wait
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateGeometry();
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (fixedStep_ > 0.0) break;
          [[fallthrough]];
        case SDL_WINDOWEVENT_MINIMIZED:
          paused_ = true;
          input_.CancelPointers();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          paused_ = false;
          break;
        default:
          break;
      }
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) ToggleFullscreen();
      break;
    default:
      break;
  }
  input_.Dispatch(event);
}

void SdlBackend::UpdateGeometry() {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
  screenSize_ = {static_cast<float>(ow), static_cast<float>(oh)};
  input_.SetGeometry({static_cast<float>(ww), static_cast<float>(wh)}, screenSize_);
}

void SdlBackend::ToggleFullscreen() {
  const bool leaving = fullscreen();
  if (!leaving) {
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    // Without a window manager nobody carries out the full-screen request: SDL then believes the
    // window covers the display while only its old corner shows. Covering the display first makes
    // both agree; a window manager does the same again.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
  }
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
  }
  // Nor does anyone restore the windowed size and place, so ask for them back.
  if (leaving && windowed_.w > 0 && windowed_.h > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  UpdateGeometry();
}

bool SdlBackend::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::SetAudioDevice(std::unique_ptr<IAudioDevice> device) {
  if (device) audio_ = std::move(device);
}

void SdlBackend::SetClipboard(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
  }
}

std::string SdlBackend::GetClipboard() {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void SdlBackend::SetTextInputActive(bool active) {
  input_.SetTextActive(active);
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool SdlBackend::OpenURL(const std::string& url) {
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (result != 0) {
    Log::Warning("cannot start xdg-open for " + url + ": " + std::strerror(result));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void SdlBackend::ReapChildren() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) return false;
    if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      Log::Warning("xdg-open failed with exit status " + std::to_string(WEXITSTATUS(status)));
    }
    return true;
  });
}

std::optional<ImageData> SdlBackend::DecodeImage(std::span<const uint8_t> fileBytes) {
  return engine::DecodeImage(fileBytes);
}

std::unique_ptr<WebClient> SdlBackend::CreateWebClient() { return std::make_unique<CurlWebClient>(); }

std::unique_ptr<PreferenceStore> SdlBackend::OpenPreferenceStore(const std::filesystem::path& path) {
  return std::make_unique<SqlitePreferenceStore>(path);
}

SampleRendererOpener SdlBackend::sampleRendererOpener() const {
  return [](const std::filesystem::path& soundfont, std::string* error) -> std::unique_ptr<SampleRenderer> {
    return FluidSynthRenderer::Open(soundfont, error);
  };
}

}  // namespace engine
