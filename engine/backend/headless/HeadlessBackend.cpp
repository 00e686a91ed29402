/*
 * Runs the engine without a window or sound device and keeps records to read back instead.
 * FrameDelta advances one clock by a fixed step; the audio device holds a reference to that clock,
 * and PumpEvents first starts the plays it has reached, then delivers the queued input. Textures
 * are only sizes under reusable ids, and text is measured with fixed advances. Image decoding, web
 * requests, preferences and sample rendering go to real libraries.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/curl/CurlWebClient.h"
#include "engine/backend/fluidsynth/FluidSynthRenderer.h"
#include "engine/backend/png/PngCodec.h"
#include "engine/backend/sqlite/SqlitePreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

TextureId HeadlessRenderer::CreateTexture(int width, int height, std::span<const uint8_t>) {
  ++liveTextures_;
  if (!freeIds_.empty()) {
    // The id freed last is reused first, and its slot takes the new size.
    const TextureId id = freeIds_.back();
    freeIds_.pop_back();
    textures_[id - 1] = {width, height};
    return id;
  }
  textures_.emplace_back(width, height);
  // Read after the append, so ids start at 1 and 0 never names a texture: the first one sits in
  // slot 0 and gets id 1.
  return static_cast<TextureId>(textures_.size());
}

void HeadlessRenderer::DestroyTexture(TextureId texture) {
  // A width of -1 marks a freed slot. Ignoring a second destroy keeps an id from entering the free
  // list twice and then going to two owners.
  if (texture == 0 || texture > textures_.size() || textures_[texture - 1].first < 0) return;
  textures_[texture - 1] = {-1, -1};
  freeIds_.push_back(texture);
  --liveTextures_;
}

// Nothing is drawn, so the picture is the frame's clear colour at the output's size: what a capture
// of a headless run can honestly show.
bool HeadlessRenderer::CaptureScreen(const std::filesystem::path& pngPath) {
  // At least one pixel each way, since SavePng refuses an empty image.
  const int width = std::max(1, static_cast<int>(size_.x));
  const int height = std::max(1, static_cast<int>(size_.y));
  ImageData image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  // Clamped before the cast, which is undefined for values out of range; adding 0.5 rounds to
  // nearest, so 0.5 gives 128.
  const auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = channel(clear_.r);
    image.rgba[i + 1] = channel(clear_.g);
    image.rgba[i + 2] = channel(clear_.b);
    image.rgba[i + 3] = 255;
  }
  return SavePng(image, pngPath);
}

namespace {

// Decodes one UTF-8 code point and advances `i`; malformed bytes count as one replacement.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = static_cast<unsigned char>(s[i]);
  const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  // A sequence cut off by the end of the text uses up what is left. Each path moves `i` forward,
  // which Measure's loop relies on to finish.
  if (i + length > s.size()) {
    i = s.size();
    return 0xFFFD;
  }
  // The shift leaves the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F,
  // giving 2, then 0x82, then 0x20AC.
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
  // Empty text still counts as one line, with width 0.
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
    // Breaks before the character that would overflow, not at a word. At 20 pixels a Latin letter
    // takes 11, so a wrap width of 30 holds two and the third starts a new line. A character wider
    // than the limit stays alone on its line, and a width of 0 or less turns wrapping off.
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
  // A real id with no pixels behind it; it counts as a live texture until destroyed.
  return {renderer.CreateTexture(w, h, {}), w, h};
}

// Rounded, so small errors in the summed clock do not lose a frame. A step of 0.02 seconds moves
// this by 960.
SampleTime HeadlessAudio::NextFrame() const { return std::llround(clock_ * kSampleRate); }

void HeadlessAudio::PlayAt(std::shared_ptr<const AudioClip> clip, float volume, int sourceId, SampleTime start,
                           int group) {
  if (!clip) return;
  // A start already past becomes the current frame. At frame 960, a play asked for 0 is recorded
  // at once as 960, while one for 1000 waits and keeps 1000.
  RecordedSound play{clip->name, Time::frameCount(), 0.0, volume, sourceId, std::max(start, NextFrame()), group};
  play.time = static_cast<double>(play.sampleTime) / kSampleRate;
  if (play.sampleTime <= NextFrame()) {
    Start(std::move(play));
    return;
  }
  // After every play due no later, so plays start in frame order and, on one frame, as asked.
  const auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), play.sampleTime,
                                   [](SampleTime t, const RecordedSound& s) { return t < s.sampleTime; });
  scheduled_.insert(at, std::move(play));
}

void HeadlessAudio::Start(RecordedSound play) {
  // Replaces the frame stamped when the play was asked for, which is too early for one that
  // waited.
  play.frame = Time::frameCount();
  plays_.push_back(std::move(play));
}

void HeadlessAudio::StartDue() {
  // The list is sorted by start, so the plays now due are a prefix and can be erased in one go.
  const SampleTime now = NextFrame();
  size_t due = 0;
  while (due < scheduled_.size() && scheduled_[due].sampleTime <= now) Start(std::move(scheduled_[due++]));
  scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<long>(due));
}

void HeadlessAudio::CancelScheduled(int group) {
  // Group 0 means no group, so its plays are taken back only through Stop.
  if (group == 0) return;
  std::erase_if(scheduled_, [group](const RecordedSound& s) { return s.group == group; });
}

void HeadlessAudio::Stop(int sourceId) {
  std::erase_if(scheduled_, [sourceId](const RecordedSound& s) { return s.sourceId == sourceId; });
  // Noted even when nothing was waiting; plays already started stay in plays_.
  stops_.push_back(sourceId);
}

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

bool HeadlessBackend::PumpEvents(double) {
  audio_.StartDue();
  const bool any = !pending_.empty();
  while (!pending_.empty()) {
    // Taken off the queue before its handler runs, so input injected by a handler is appended
    // safely and delivered in this same pump.
    auto event = std::move(pending_.front());
    pending_.pop_front();
    if (auto* p = std::get_if<PointerEvent>(&event)) Input::HandlePointer(*p);
    else if (auto* s = std::get_if<ScrollEvent>(&event)) Input::HandleScroll(*s);
    else if (auto* k = std::get_if<KeyEvent>(&event)) Input::HandleKey(*k);
    else Input::HandleText(std::get<std::string>(event));
  }
  return any;
}

bool HeadlessBackend::OpenURL(const std::string& url) {
  if (!browserAvailable_) return false;
  openedUrls_.push_back(url);
  Log::Info("open address: " + url);
  return true;
}

std::optional<ImageData> HeadlessBackend::DecodeImage(std::span<const uint8_t> fileBytes) {
  // The qualifier picks the codec's free function; without it the member would call itself.
  return engine::DecodeImage(fileBytes);
}

std::unique_ptr<WebClient> HeadlessBackend::CreateWebClient() { return std::make_unique<CurlWebClient>(); }

std::unique_ptr<PreferenceStore> HeadlessBackend::OpenPreferenceStore(const std::filesystem::path& path) {
  return std::make_unique<SqlitePreferenceStore>(path);
}

SampleRendererOpener HeadlessBackend::sampleRendererOpener() const {
  // Captures nothing, so the opener may outlive the backend.
  return [](const std::filesystem::path& soundfont, std::string* error) -> std::unique_ptr<SampleRenderer> {
    return FluidSynthRenderer::Open(soundfont, error);
  };
}

}  // namespace engine
