/*
 * Turns a JSON description into named clips and registers them, working across two threads.
 * Prepare loads the text and Begin hands it to the worker, whose job either reads the cached set
 * or calls Render, then posts the clips back for Deliver to register on the main thread. state_
 * leaves Idle once and ends as Ready or Failed, so one instance makes its sounds a single time.
 * The job works on copies and reaches the instance only through a weak pointer, which lets a late
 * result be dropped.
 */
#include "song/InterfaceSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "engine/audio/SampleRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "song/SampleCacheFile.h"
#include "song/SampleWorker.h"
#include "song/SoundfontFile.h"
#include "song/ToneSynth.h"

namespace emberglen {

namespace {

// Bumped whenever rendering changes in a way the fingerprint does not otherwise show.
constexpr std::string_view kRenderVersion = "interface-sounds 1";
// SampleCacheFile::FileName turns this into "interface.samples".
constexpr std::string_view kCacheName = "interface";
// In seconds; bounds the buffer RenderSound allocates for one sound.
constexpr float kMaxLength = 5.f;

// 64-bit FNV-1a as 16 hex digits, used to notice an edited description; the multiplication is
// meant to wrap. Reading unsigned chars keeps bytes above 127 from being sign-extended into the
// high bits.
std::string HashHex(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// Matches exactly, case included. The exception for another name makes Render leave out the sound
// that asked for it.
Tone::Wave WaveNamed(const std::string& name) {
  if (name == "sine") return Tone::Wave::Sine;
  if (name == "triangle") return Tone::Wave::Triangle;
  if (name == "square") return Tone::Wave::Square;
  if (name == "noise") return Tone::Wave::Noise;
  throw std::invalid_argument("unknown wave \"" + name + "\"");
}

// Sums the phrases and then the tones into one buffer, still unscaled, since Render applies the
// level. Fields read with at() are required and throw when absent, while value() supplies a
// default, so a sound may have phrases, tones or both.
std::vector<float> RenderSound(const nlohmann::json& sound, float length, engine::SampleRenderer* renderer) {
  constexpr int rate = engine::SampleRenderer::kSampleRate;
  // The length fixes the sample count: 0.5 s at a rate of 44100 would give 22050 zeros to add
  // onto.
  std::vector<float> mix(static_cast<size_t>(std::lround(length * rate)), 0.f);
  for (const auto& phrase : sound.value("phrases", nlohmann::json::array())) {
    const int bank = phrase.value("bank", 0);
    const int program = phrase.at("program").get<int>();
    const float gain = phrase.value("gain", 1.f);
    std::vector<engine::PhraseNote> notes;
    for (const auto& entry : phrase.at("notes")) {
      const std::string key = entry.at("key").get<std::string>();
      const auto midi = engine::SampleRenderer::MidiNote(key);
      if (!midi) throw std::invalid_argument("\"" + key + "\" is not a note name");
      notes.push_back(
          {*midi, entry.at("time").get<float>(), entry.at("duration").get<float>(), entry.value("velocity", 100)});
    }
    if (renderer) {
      const std::vector<float> rendered = renderer->RenderPhrase(bank, program, notes, length);
      // Stops at the shorter buffer, so a rendering of another length than the mix runs past
      // neither.
      for (size_t i = 0; i < mix.size() && i < rendered.size(); ++i) mix[i] += rendered[i] * gain;
    } else {
      // The notes get a buffer of their own so that this phrase's gain leaves what was mixed
      // earlier alone.
      std::vector<float> bell(mix.size(), 0.f);
      for (const auto& note : notes) ToneSynth::AddBell(bell, rate, note.key, note.start, note.duration, note.velocity);
      for (size_t i = 0; i < mix.size(); ++i) mix[i] += bell[i] * gain;
    }
  }
  for (const auto& entry : sound.value("tones", nlohmann::json::array())) {
    Tone tone;
    tone.wave = WaveNamed(entry.at("wave").get<std::string>());
    tone.from = entry.at("from").get<float>();
    // Without "to" the tone ends at the value it starts from.
    tone.to = entry.value("to", tone.from);
    tone.start = entry.value("start", 0.f);
    tone.duration = entry.at("duration").get<float>();
    tone.attack = entry.value("attack", tone.attack);
    tone.decay = entry.value("decay", tone.decay);
    tone.gain = entry.value("gain", 1.f);
    ToneSynth::Add(mix, rate, tone);
  }
  return mix;
}

}  // namespace

// Begin's job calls this on the worker thread, so it must not touch the instance. An exception
// while a sound is rendered is caught inside the loop, and the sounds after it are still made.
std::vector<engine::AudioClip> InterfaceSounds::Render(const nlohmann::json& description,
                                                       engine::SampleRenderer* renderer) {
  std::vector<engine::AudioClip> clips;
  if (!description.is_object() || !description.contains("sounds") || !description["sounds"].is_array()) {
    engine::Log::Warning("sound: the interface sound description has no \"sounds\" list");
    return clips;
  }
  for (const auto& sound : description["sounds"]) {
    std::string name = sound.is_object() ? sound.value("name", std::string()) : std::string();
    try {
      if (name.empty()) throw std::invalid_argument("no name");
      const float length = sound.at("length").get<float>();
      const float level = sound.at("level").get<float>();
      // Written as a negated range so that a NaN, which fails every comparison, is refused too.
      if (!(length > 0.f && length <= kMaxLength)) throw std::invalid_argument("length out of range");
      if (!(level > 0.f && level <= 1.f)) throw std::invalid_argument("level out of range");
      const std::vector<float> mix = RenderSound(sound, length, renderer);
      float peak = 0.f;
      for (float sample : mix) peak = std::max(peak, std::fabs(sample));
      // Also catches a length that rounds to no samples, and keeps the division below from
      // dividing by zero.
      if (peak <= 0.f) throw std::invalid_argument("silent");
      // The mix may exceed 1 until here: one peaking at 1.6 with a level of 0.8 gets the factor
      // 0.5, one peaking at 0.4 gets 2.
      clips.push_back(engine::SampleRenderer::ToClip(std::move(name), mix, level / peak));
    } catch (const std::exception& problem) {
      engine::Log::Warning("sound: interface sound \"" + name + "\" left out: " + problem.what());
    }
  }
  return clips;
}

// Does nothing unless the state is Idle, so repeated calls are harmless and a failed attempt is
// not retried.
void InterfaceSounds::Prepare() {
  InterfaceSounds* self = Instance();
  if (self->state_ != State::Idle) return;
  auto text = engine::Resources::LoadText(kDescription);
  if (!text) {
    engine::Log::Warning("sound: no interface sounds: " + std::string(kDescription) + " is missing");
    self->state_ = State::Failed;
    return;
  }
  self->Begin(std::move(*text));
}

// Prepare leaves the state other than Idle, so the loop ends on Ready and on Failed alike; callers
// that care must ask IsReady.
engine::Coroutine InterfaceSounds::WaitReady() {
  Prepare();
  while (Instance()->state_ == State::Pending) co_await engine::NextFrame{};
}

// Begin reads this once, so a call after Prepare changes nothing.
void InterfaceSounds::SetSoundfont(std::filesystem::path soundfont) { soundfont_ = std::move(soundfont); }

InterfaceSounds::InterfaceSounds() = default;

InterfaceSounds::~InterfaceSounds() = default;

// Begin needs both members: the weak pointer it gives the job comes from self_, and the job goes
// to worker_.
void InterfaceSounds::Awake() {
  MonoSingleton::Awake();
  self_ = std::make_shared<InterfaceSounds*>(this);
  worker_ = std::make_unique<SampleWorker>(engine::Engine::Get().backend().sampleRendererOpener());
}

// self_ is the only lasting owner, so once it is reset, results still waiting on the main thread
// find their weak pointer expired.
void InterfaceSounds::OnDestroy() {
  worker_.reset();
  self_.reset();
}

// Paths and text are settled here and captured by value, so the job reads no member from the
// worker thread.
void InterfaceSounds::Begin(std::string description) {
  state_ = State::Pending;
  const std::filesystem::path soundfont = soundfont_ ? *soundfont_ : SoundfontFile::Path();
  const std::filesystem::path cacheFile =
      engine::Platform::cacheFolder() / "samples" / SampleCacheFile::FileName(kCacheName);
  std::weak_ptr<InterfaceSounds*> owner = self_;
  worker_->Submit([description = std::move(description), soundfont, cacheFile, owner](SampleWorker& worker) {
    const std::string font = SoundfontFile::Fingerprint(soundfont);
    if (font.empty()) SoundfontFile::WarnUnusable(soundfont, "no SoundFont at " + soundfont.string());
    // A change of render version, font or description makes the stored set unreadable under the
    // new fingerprint. "bell" stands in for an absent font, so adding a SoundFont later leads to a
    // new rendering.
    const std::string fingerprint =
        std::string(kRenderVersion) + "|" + (font.empty() ? "bell" : font) + "|" + HashHex(description);
    bool rendered = false;
    std::vector<engine::AudioClip> clips;
    if (auto cached = SampleCacheFile::Read(cacheFile, fingerprint)) {
      clips = std::move(*cached);
    } else {
      // Stays null without a usable SoundFont, which makes RenderSound play the phrases with the
      // bell.
      engine::SampleRenderer* renderer = nullptr;
      if (!font.empty()) {
        std::string error;
        renderer = worker.Renderer(soundfont, &error);
        if (!renderer) SoundfontFile::WarnUnusable(soundfont, error);
      }
      // Exceptions are turned off, so bad JSON yields a discarded value; the clips then stay empty
      // and Deliver sets Failed.
      const auto document = nlohmann::json::parse(description, nullptr, false);
      if (document.is_discarded())
        engine::Log::Warning("sound: " + std::string(kDescription) + " is not JSON");
      else
        clips = Render(document, renderer);
      // An empty set is not stored, since Parse would refuse it. A failed write costs only another
      // rendering later; the clips are still delivered.
      if (!clips.empty() && !SampleCacheFile::Write(cacheFile, fingerprint, clips)) {
        engine::Log::Warning("sound: cannot write the sample cache " + cacheFile.string());
      }
      rendered = true;
    }
    // Shared ownership lets the posted closure be copied without copying any samples.
    auto shared = std::make_shared<std::vector<std::shared_ptr<const engine::AudioClip>>>();
    for (engine::AudioClip& clip : clips) shared->push_back(std::make_shared<const engine::AudioClip>(std::move(clip)));
    engine::MainThread::Post([owner, rendered, shared] {
      if (auto self = owner.lock()) (*self)->Deliver(rendered, *shared);
    });
  });
}

// The state changes last, after every clip is registered, so IsReady implies that the names can be
// looked up. SFXList watches the growing byte count to learn that new clips have arrived.
void InterfaceSounds::Deliver(bool rendered, const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
  for (const auto& clip : clips) {
    engine::Resources::RegisterClip(clip->name, clip);
    names_.push_back(clip->name);
    registeredBytes_ += clip->samples.size() * sizeof(int16_t);
  }
  rendered_ = rendered;
  state_ = clips.empty() ? State::Failed : State::Ready;
}

}  // namespace emberglen
