/*
 * Turns a list of timed notes into mono float samples by driving one FluidSynth synth offline.
 * Open hands out a renderer only once the library is bound, the synth exists and the font is
 * loaded. RenderPhrase then selects a preset, turns the notes into sorted on and off events, and
 * renders the audio between one event and the next. The synth and its two scratch buffers are
 * reused by every phrase, so phrases must be rendered one at a time.
 */
#include "engine/backend/fluidsynth/FluidSynthRenderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>

#include "engine/backend/fluidsynth/FluidSynthLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannel = 0;
constexpr float kFadeSeconds = 0.02f;

// Only once Open has found the library.
const FluidSynthLibrary& Api() { return *FluidSynth(); }

void ForwardFluidLog(int level, const char* message, void*) {
  // FluidSynth numbers its levels from the gravest up, so this test covers both panic and error.
  Log::Warning(std::string("fluidsynth") + (level <= FLUID_ERR ? " error: " : ": ") + message);
}

// The library's log is process-wide: errors and warnings join ours, chatter is dropped.
void RouteFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    Api().fluid_set_log_function(FLUID_PANIC, ForwardFluidLog, nullptr);
    Api().fluid_set_log_function(FLUID_ERR, ForwardFluidLog, nullptr);
    Api().fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    Api().fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    Api().fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

// One edge of a note, at a frame counted from the start of the phrase. An off event carries
// velocity 0, which is not read.
struct NoteEvent {
  int frame;
  bool on;
  int key;
  int velocity;
};

}  // namespace

struct FluidSynthRenderer::Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int fontId = FLUID_FAILED;
  std::vector<float> left, right;

  // The synth goes before the settings it was made from. The null checks let Open return early
  // with a half-built Synth.
  ~Synth() {
    if (synth) Api().delete_fluid_synth(synth);
    if (settings) Api().delete_fluid_settings(settings);
  }
};

std::unique_ptr<FluidSynthRenderer> FluidSynthRenderer::Open(const std::filesystem::path& soundfont,
                                                             std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(soundfont, ec)) return fail("no SoundFont at " + soundfont.string());
  // Must come before the first Api() call, which dereferences this pointer unchecked.
  if (!FluidSynth()) return fail("the FluidSynth library could not be opened");
  RouteFluidLog();
  auto s = std::make_unique<Synth>();
  s->settings = Api().new_fluid_settings();
  if (!s->settings) return fail("fluidsynth settings could not be made");
  // Settings go in before the synth is made, since it takes values such as the sample rate at
  // creation.
  Api().fluid_settings_setnum(s->settings, "synth.sample-rate", kSampleRate);
  Api().fluid_settings_setint(s->settings, "synth.reverb.active", 0);
  Api().fluid_settings_setint(s->settings, "synth.chorus.active", 0);
  Api().fluid_settings_setint(s->settings, "synth.dynamic-sample-loading", 1);
  Api().fluid_settings_setint(s->settings, "synth.polyphony", 64);
  Api().fluid_settings_setnum(s->settings, "synth.gain", 1.0);
  s->synth = Api().new_fluid_synth(s->settings);
  if (!s->synth) return fail("fluidsynth synth could not be made");
  // The last argument, 0, leaves the channels' presets alone; RenderPhrase selects one for each
  // phrase.
  s->fontId = Api().fluid_synth_sfload(s->synth, soundfont.c_str(), 0);
  if (s->fontId == FLUID_FAILED) return fail("SoundFont " + soundfont.string() + " could not be loaded");
  return std::unique_ptr<FluidSynthRenderer>(new FluidSynthRenderer(std::move(s)));
}

FluidSynthRenderer::FluidSynthRenderer(std::unique_ptr<Synth> synth) : synth_(std::move(synth)) {}

FluidSynthRenderer::~FluidSynthRenderer() = default;

std::vector<float> FluidSynthRenderer::RenderPhrase(int bank, int program, std::span<const PhraseNote> notes,
                                                    float length) {
  fluid_synth_t* synth = synth_->synth;
  const int frames = std::max(0, static_cast<int>(std::lround(length * kSampleRate)));
  std::vector<float> out(static_cast<size_t>(frames), 0.f);
  // Percussion kits live in bank 128 and sound only on a drum channel.
  Api().fluid_synth_set_channel_type(synth, kChannel, bank == 128 ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
  // A missing preset gives silence of the full length, not an empty result.
  if (Api().fluid_synth_program_select(synth, kChannel, synth_->fontId, bank, program) != FLUID_OK) {
    Log::Warning("fluidsynth: no preset " + std::to_string(bank) + ":" + std::to_string(program));
    return out;
  }

  std::vector<NoteEvent> events;
  events.reserve(notes.size() * 2);
  for (const PhraseNote& note : notes) {
    if (note.key < 0 || note.key > 127) continue;
    // A negative start moves to frame 0 and the note keeps its whole duration.
    const int on = static_cast<int>(std::lround(std::max(0.f, note.start) * kSampleRate));
    // At least one frame long: with both events on one frame the sort would put this note's off
    // before its own on, and the note would ring on.
    const int off = on + std::max(1, static_cast<int>(std::lround(note.duration * kSampleRate)));
    // The floor is 1 because MIDI reads a note-on with velocity 0 as a note-off.
    const int velocity = std::clamp(note.velocity, 1, 127);
    events.push_back({on, true, note.key, velocity});
    events.push_back({off, false, note.key, 0});
  }
  // At one frame, a note-off goes before a note-on so a repeated key restarts instead of being cut.
  std::stable_sort(events.begin(), events.end(), [](const NoteEvent& a, const NoteEvent& b) {
    return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
  });

  synth_->left.resize(out.size());
  synth_->right.resize(out.size());
  float* left = synth_->left.data();
  float* right = synth_->right.data();
  int done = 0;
  // Renders from where the last call stopped up to the given frame, clipped to the clip's end.
  // With 80 frames in all and events at 50 and 100, the calls write 50 frames, then 30, and the
  // final call writes none.
  auto renderTo = [&](int frame) {
    frame = std::min(frame, frames);
    if (frame <= done) return;
    Api().fluid_synth_write_float(synth, frame - done, left, done, 1, right, done, 1);
    done = frame;
  };
  for (const NoteEvent& event : events) {
    renderTo(event.frame);
    if (event.on)
      Api().fluid_synth_noteon(synth, kChannel, event.key, event.velocity);
    else
      Api().fluid_synth_noteoff(synth, kChannel, event.key);
  }
  renderTo(frames);
  // Whatever still rings belongs to this clip only.
  Api().fluid_synth_all_sounds_off(synth, kChannel);

  // Never longer than the clip, and an empty clip skips the loop, so the division by fade is not
  // reached with zero.
  const int fade = std::min(frames, static_cast<int>(kFadeSeconds * kSampleRate));
  for (int i = 0; i < frames; ++i) {
    float sample = 0.5f * (left[i] + right[i]);
    // A linear ramp that starts at full level: a fade of 4 frames would scale the last samples by
    // 1, 0.75, 0.5 and 0.25.
    if (i >= frames - fade) sample *= static_cast<float>(frames - i) / static_cast<float>(fade);
    out[static_cast<size_t>(i)] = sample;
  }
  return out;
}

}  // namespace engine
