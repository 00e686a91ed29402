#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/curl/CurlWebClient.h"
#include "engine/backend/fluidsynth/FluidSynthRenderer.h"
#include "engine/backend/sdl/SdlImageCodec.h"
#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

TextureId HeadlessRenderer::CreateTexture(int width, int height, std::span<const uint8_t>) {
  ++liveTextures_;
  if (!freeIds_.empty()) {
    const TextureId id = freeIds_.back();
    freeIds_.pop_back();
    textures_[id - 1] = {width, height};
    return id;
  }
  textures_.emplace_back(width, height);
  return static_cast<TextureId>(textures_.size());
}

void HeadlessRenderer::DestroyTexture(TextureId texture) {
  if (texture == 0 || texture > textures_.size() || textures_[texture - 1].first < 0) return;
  textures_[texture - 1] = {-1, -1};
  freeIds_.push_back(texture);
  --liveTextures_;
}

bool HeadlessRenderer::CaptureScreen(const std::filesystem::path& pngPath) {
  Log::Warning("no screen to capture in headless mode: " + pngPath.string());
  return false;
}

namespace {

// Decodes one UTF-8 code point and advances `i`; malformed bytes count as one replacement.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = static_cast<unsigned char>(s[i]);
  const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  if (i + length > s.size()) {
    i = s.size();
    return 0xFFFD;
  }
  char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
  for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += length;
  return cp;
}

float Advance(char32_t cp) {
  const bool wide = (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                    (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                    (cp >= 0xFF00 && cp <= 0xFF60);
  return wide ? 1.f : 0.55f;
}

}  // namespace

Vector2 HeadlessTextEngine::Measure(const TextRequest& request) {
  const float em = static_cast<float>(request.pixelSize);
  const float lineHeight = em * 1.2f * request.lineSpacing;
  float widest = 0.f, line = 0.f;
  int lines = 1;
  for (size_t i = 0; i < request.text.size();) {
    const char32_t cp = NextCodePoint(request.text, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0.f;
      ++lines;
      continue;
    }
    const float advance = Advance(cp) * em;
    if (request.wrapWidth > 0.f && line + advance > request.wrapWidth && line > 0.f) {
      widest = std::max(widest, line);
      line = 0.f;
      ++lines;
    }
    line += advance;
  }
  widest = std::max(widest, line);
  return {std::ceil(widest), std::ceil(lines * lineHeight)};
}

TextBitmap HeadlessTextEngine::Render(const TextRequest& request, IRenderer& renderer) {
  const Vector2 size = Measure(request);
  const int w = std::max(1, static_cast<int>(size.x));
  const int h = std::max(1, static_cast<int>(size.y));
  return {renderer.CreateTexture(w, h, {}), w, h};
}

void HeadlessAudio::Play(std::shared_ptr<const AudioClip> clip, float volume, int sourceId) {
  if (!clip) return;
  plays_.push_back(RecordedSound{clip->name, Time::frameCount(), Time::unscaledTime(), volume, sourceId});
}

void HeadlessAudio::Stop(int sourceId) { stops_.push_back(sourceId); }

HeadlessBackend::HeadlessBackend(double frameStep, Vector2 screenSize) : step_(frameStep) {
  renderer_.SetOutputSize(screenSize);
}

HeadlessRenderer::HeadlessRenderer() {
  // Room for a full game screen of labels up front, so re-rendered text never grows the table.
  textures_.reserve(1024);
  freeIds_.reserve(1024);
}

double HeadlessBackend::FrameDelta(double) {
  clock_ += step_;
  return step_;
}

void HeadlessBackend::PumpEvents(double) {
  while (!pending_.empty()) {
    auto event = std::move(pending_.front());
    pending_.pop_front();
    if (auto* p = std::get_if<PointerEvent>(&event)) Input::HandlePointer(*p);
    else if (auto* s = std::get_if<ScrollEvent>(&event)) Input::HandleScroll(*s);
    else if (auto* k = std::get_if<KeyEvent>(&event)) Input::HandleKey(*k);
    else Input::HandleText(std::get<std::string>(event));
  }
}

bool HeadlessBackend::OpenURL(const std::string& url) {
  if (!browserAvailable_) return false;
  openedUrls_.push_back(url);
  Log::Info("open address: " + url);
  return true;
}

std::optional<ImageData> HeadlessBackend::DecodeImage(std::span<const uint8_t> fileBytes) {
  return engine::DecodeImage(fileBytes);
}

std::unique_ptr<WebClient> HeadlessBackend::CreateWebClient() { return std::make_unique<CurlWebClient>(); }

std::unique_ptr<PreferenceStore> HeadlessBackend::OpenPreferenceStore(const std::filesystem::path& path) {
  return std::make_unique<SqlitePreferenceStore>(path);
}

SampleRendererOpener HeadlessBackend::sampleRendererOpener() const {
  return [](const std::filesystem::path& soundfont, std::string* error) -> std::unique_ptr<SampleRenderer> {
    return FluidSynthRenderer::Open(soundfont, error);
  };
}

}  // namespace engine
