#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/platform/Backend.h"

namespace engine {

// Draws nothing, counts what would be drawn and keeps texture sizes.
class HeadlessRenderer : public IRenderer {
 public:
  HeadlessRenderer();
  TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
  void UpdateTexture(TextureId, int, int, int, int, std::span<const uint8_t>) override {}
  void DestroyTexture(TextureId texture) override;
  void BeginFrame(Color clear) override {
    clear_ = clear;
    trianglesLastFrame_ = 0;
    drawCallsLastFrame_ = 0;
  }
  void SetClip(const Rect*) override {}
  void DrawTriangles(TextureId, std::span<const Vertex>, std::span<const int> indices) override {
    trianglesLastFrame_ += indices.size() / 3;
    ++drawCallsLastFrame_;
  }
  void EndFrame() override { ++framesPresented_; }
  bool CaptureScreen(const std::filesystem::path& pngPath) override;
  Vector2 outputSize() const override { return size_; }

  void SetOutputSize(Vector2 size) { size_ = size; }
  size_t trianglesLastFrame() const { return trianglesLastFrame_; }
  size_t drawCallsLastFrame() const { return drawCallsLastFrame_; }
  size_t liveTextures() const { return liveTextures_; }
  size_t framesPresented() const { return framesPresented_; }

 private:
  Vector2 size_{540.f, 960.f};
  Color clear_ = Color::black();
  // Sizes by id (id - 1 indexes it); freed ids are handed out again, so text that changes every
  // frame does not grow anything.
  std::vector<std::pair<int, int>> textures_;
  std::vector<TextureId> freeIds_;
  size_t liveTextures_ = 0;
  size_t trianglesLastFrame_ = 0;
  size_t drawCallsLastFrame_ = 0;
  size_t framesPresented_ = 0;
};

// Fixed-advance metrics: every code point is 0.55 em wide (CJK and Hangul 1 em), lines 1.2 em.
class HeadlessTextEngine : public ITextEngine {
 public:
  Vector2 Measure(const TextRequest& request) override;
  TextBitmap Render(const TextRequest& request, IRenderer& renderer) override;
};

struct RecordedSound {
  std::string clip;
  int frame = 0;            // the engine frame it started in
  double time = 0.0;        // when it starts, in seconds of the sample clock (the unscaled clock)
  float volume = 1.f;
  int sourceId = 0;
  SampleTime sampleTime = 0;  // the frame of the sample clock it starts on
  int group = 0;
};

// Mixes nothing: its sample clock is the backend's stepped clock at 48 kHz, and it records each play
// as it starts, with the frame it was scheduled for. Plays for a later frame wait, taken back by
// CancelScheduled or Stop, until a frame of the engine reaches them.
class HeadlessAudio : public IAudioDevice {
 public:
  static constexpr int kSampleRate = 48000;

  explicit HeadlessAudio(const double& clock) : clock_(clock) {
    // Room for a busy song up front, so steady play does not grow anything.
    scheduled_.reserve(256);
    plays_.reserve(256);
  }

  int sampleRate() const override { return kSampleRate; }
  SampleTime NextFrame() const override;
  void Prepare(const std::shared_ptr<const AudioClip>&) override {}
  void PlayAt(std::shared_ptr<const AudioClip> clip, float volume, int sourceId, SampleTime start,
              int group) override;
  void CancelScheduled(int group) override;
  void Stop(int sourceId) override;

  // Backend side, as each frame begins: records the plays whose frame has come.
  void StartDue();

  const std::vector<RecordedSound>& plays() const { return plays_; }
  // Plays waiting for their frame, in the order they will start.
  const std::vector<RecordedSound>& scheduled() const { return scheduled_; }
  const std::vector<int>& stops() const { return stops_; }
  void Clear() { plays_.clear(); stops_.clear(); }

 private:
  void Start(RecordedSound play);

  const double& clock_;
  std::vector<RecordedSound> scheduled_;
  std::vector<RecordedSound> plays_;
  std::vector<int> stops_;
};

// No window and no audio device: each frame advances by a fixed step, input is injected.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(double frameStep = 0.02, Vector2 screenSize = {540.f, 960.f});

  bool isHeadless() const override { return true; }
  IRenderer& renderer() override { return renderer_; }
  ITextEngine& text() override { return text_; }
  IAudioDevice& audio() override { return audio_; }
  double Seconds() override { return clock_; }
  double FrameDelta(double) override;
  bool PumpEvents(double seconds) override;
  bool quitRequested() const override { return quit_; }
  bool paused() const override { return paused_; }
  Vector2 screenSize() const override { return renderer_.outputSize(); }
  void SetClipboard(std::string_view text) override { clipboard_ = text; }
  std::string GetClipboard() override { return clipboard_; }
  // Injected text still arrives while off, so a test can show that a field not editing ignores it.
  void SetTextInputActive(bool active) override { textInputActive_ = active; }
  bool textInputActive() const { return textInputActive_; }
  bool OpenURL(const std::string& url) override;
  std::optional<ImageData> DecodeImage(std::span<const uint8_t> fileBytes) override;
  // libcurl, SQLite and FluidSynth, as on the desktop, so a headless run keeps every real behaviour.
  std::unique_ptr<WebClient> CreateWebClient() override;
  std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& path) override;
  SampleRendererOpener sampleRendererOpener() const override;

  // Queued until the next frame's event pump, as a real device delivers them.
  void InjectPointer(const PointerEvent& event) { pending_.emplace_back(event); }
  void InjectScroll(const ScrollEvent& event) { pending_.emplace_back(event); }
  void InjectKey(const KeyEvent& event) { pending_.emplace_back(event); }
  void InjectText(std::string text) { pending_.emplace_back(std::move(text)); }
  void SetPaused(bool paused) { paused_ = paused; }
  void RequestQuit() { quit_ = true; }
  void SetScreenSize(Vector2 size) { renderer_.SetOutputSize(size); }
  void SetFrameStep(double step) { step_ = step; }

  HeadlessRenderer& headlessRenderer() { return renderer_; }
  HeadlessAudio& headlessAudio() { return audio_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // A machine without a browser: addresses are refused, as the desktop refuses them there.
  void SetBrowserAvailable(bool available) { browserAvailable_ = available; }

 private:
  double step_;
  double clock_ = 0.0;
  HeadlessRenderer renderer_;
  HeadlessTextEngine text_;
  HeadlessAudio audio_{clock_};
  std::deque<std::variant<PointerEvent, ScrollEvent, KeyEvent, std::string>> pending_;
  std::vector<std::string> openedUrls_;
  bool browserAvailable_ = true;
  std::string clipboard_;
  bool textInputActive_ = false;
  bool quit_ = false;
  bool paused_ = false;
};

}  // namespace engine
