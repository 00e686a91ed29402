#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SampleRenderer.h"
#include "engine/core/Math.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextEngine.h"
#include "engine/resources/ImageData.h"

namespace engine {

// What a platform supplies to the engine: drawing, text, sound, input, image decoding, web
// transfers, a durable preference store, a sample renderer and a few system services. The desktop
// backend uses a real window and audio device; the headless one steps time by a fixed amount and
// records what would have been seen and heard. The engine names no backend: it asks the one it is
// given.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual bool isHeadless() const = 0;
  virtual IRenderer& renderer() = 0;
  virtual ITextEngine& text() = 0;
  virtual IAudioDevice& audio() = 0;

  // Seconds on a monotonic clock.
  virtual double Seconds() = 0;
  // The delta the next frame advances by. Headless backends return their fixed step.
  virtual double FrameDelta(double measured) { return measured; }
  // True when every frame advances by a fixed step whatever the wall clock: frames then follow
  // each other without waiting to fall due.
  virtual bool stepsFixedTime() const { return isHeadless(); }
  // False when no one watches the frames: the engine then draws only those it captures.
  virtual bool showsEveryFrame() const { return true; }
  // Waits at most `seconds` for input, handing each event to Input as it arrives. Returns whether
  // anything arrived (input, window changes, a Wake).
  virtual bool PumpEvents(double seconds) = 0;
  // Ends a PumpEvents wait at once; callable from any thread.
  virtual void Wake() {}
  // The display's refresh in frames a second; 0 when it does not say.
  virtual double refreshRate() const { return 0.0; }
  // Asks presents to wait for the display's refresh; false when it cannot be asked. A driver may
  // accept and still not wait: the engine times the presents to find out.
  virtual bool SetVsync(bool /*on*/) { return false; }
  // Whether the window lost what it showed (uncovered, resized) since the last call: the next
  // frame is drawn even if nothing in it changed.
  virtual bool TakeRedrawRequest() { return false; }
  virtual bool quitRequested() const = 0;
  // Minimised or without focus.
  virtual bool paused() const = 0;

  virtual Vector2 screenSize() const = 0;
  virtual void SetClipboard(std::string_view text) = 0;
  virtual std::string GetClipboard() = 0;
  // Text events (and the system's input method) only while a text field is being edited, so
  // keys pressed elsewhere never arrive as text.
  virtual void SetTextInputActive(bool /*active*/) {}
  // Hands an already checked http(s) address to the system browser.
  virtual bool OpenURL(const std::string& url) = 0;

  // None when the bytes are not an image this platform reads.
  virtual std::optional<ImageData> DecodeImage(std::span<const uint8_t> fileBytes) = 0;
  // A fresh transport for web transfers; each owner stops its own.
  virtual std::unique_ptr<WebClient> CreateWebClient() = 0;
  // The durable store kept at `path`.
  virtual std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& path) = 0;
  // Opens sample renderers; callable from any thread, and still valid after the backend is gone.
  virtual SampleRendererOpener sampleRendererOpener() const = 0;
};

}  // namespace engine
