/*
 * Prepares one set of note clips per instrument in the background and registers them as game
 * resources. Prepare queues a request on the main thread; the worker takes the clips from a ready
 * folder, the cache file or the SoundFont, and posts the result back to Deliver, which registers
 * the clips and settles the set's state. The worker shares only atomic progress counters with the
 * main thread while it builds. Awake must run before Prepare, since without a worker nothing is
 * queued. The piano is prepared with every instrument because it carries the fail sound.
 */
#include "song/InstrumentSamples.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/audio/SampleRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "song/SampleCacheFile.h"
#include "song/SampleFolder.h"
#include "song/SampleWorker.h"
#include "song/SongParser.h"
#include "song/SoundfontFile.h"

namespace emberglen {

namespace {

constexpr std::string_view kFailInstrument = "Piano";
// Bumped whenever rendering changes in a way the fingerprint does not otherwise show.
constexpr std::string_view kRenderVersion = "instrument-samples 1";

// Filled on the main thread and moved into the job, so the worker reads none of the component's
// fields, which may change or go away meanwhile.
struct SetRequest {
  std::string instrument;
  InstrumentSamples::Voice voice;
  // None makes the worker collect the keys from the charts.
  std::optional<std::vector<std::string>> keys;
  std::filesystem::path soundfont;
  std::filesystem::path cacheFile;
  std::filesystem::path assetsRoot;
  std::optional<std::filesystem::path> clipFolder;  // ready clips in place of the SoundFont's
  bool failKeyAdded = false;  // the last key is the fail sound's, not a chart's
};

// Order counts: C4 and E4 give "C4,E4,", and the same keys the other way round give another
// fingerprint and so a new render.
std::string JoinKeys(const std::vector<std::pair<std::string, int>>& notes) {
  std::string joined;
  for (const auto& [key, midi] : notes) joined += key + ",";
  return joined;
}

// Loudness from the first `measured` renders; every render's peak bounds it.
float InstrumentGain(const std::vector<std::vector<float>>& renders, size_t measured) {
  double energy = 0.0;
  size_t counted = 0;
  float peak = 0.f;
  // Only this opening part of a render counts towards the loudness, while the peak is taken over
  // its whole length.
  const size_t body = static_cast<size_t>(InstrumentSamples::kBodySeconds * engine::SampleRenderer::kSampleRate);
  for (size_t r = 0; r < renders.size(); ++r) {
    const auto& samples = renders[r];
    for (size_t i = 0; i < samples.size(); ++i) {
      if (r < measured && i < body) energy += static_cast<double>(samples[i]) * samples[i];
      peak = std::max(peak, std::fabs(samples[i]));
    }
    // A render shorter than the body adds just the samples it has, so the average is not diluted.
    if (r < measured) counted += std::min(body, samples.size());
  }
  const double rms = counted ? std::sqrt(energy / static_cast<double>(counted)) : 0.0;
  // A silent or empty set keeps its level; dividing by an rms near zero would give a huge gain.
  if (rms < 1e-6) return 1.f;
  float gain = static_cast<float>(InstrumentSamples::kTargetRms / rms);
  // One gain serves the whole set, so its notes keep their balance. For example, with a target of
  // 0.1 and a ceiling of 0.9, an rms of 0.05 asks for a gain of 2; a peak of 0.6 would then reach
  // 1.2, so the gain drops to 0.9 / 0.6 = 1.5.
  if (peak * gain > InstrumentSamples::kPeakCeiling) gain = InstrumentSamples::kPeakCeiling / peak;
  return gain;
}

}  // namespace

// Read and filled only inside worker jobs, which share it so that the charts are scanned once for
// all sets. The main thread must not touch the keys.
struct InstrumentSamples::ChartKeyCache {
  std::optional<std::vector<std::string>> keys;
};

// Written by the worker as it goes, read on the main thread.
struct InstrumentSamples::SetProgress {
  std::atomic<int> done{0};
  // Stays 0 until BuildSet has counted the playable keys; PreparedFraction takes that as not
  // begun.
  std::atomic<int> total{0};
};

namespace {

struct SetResult {
  std::string instrument;
  bool ok = false;
  bool rendered = false;
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
};

// The set from the cache when its fingerprint matches, else rendered from the SoundFont and cached;
// false when there is no usable SoundFont.
bool RenderOrReadCache(SampleWorker& worker, const SetRequest& request,
                       const std::vector<std::pair<std::string, int>>& notes, std::atomic<int>& done,
                       std::vector<engine::AudioClip>& clips, bool& rendered) {
  const std::string font = SoundfontFile::Fingerprint(request.soundfont);
  // Checked before the cache, so cached clips are not used either when the SoundFont is missing.
  if (font.empty()) {
    SoundfontFile::WarnUnusable(request.soundfont, "no SoundFont at " + request.soundfont.string());
    return false;
  }
  char parameters[96];
  std::snprintf(parameters, sizeof parameters, "%.3f/%.3f/%d/%.3f/%.3f/%.3f", InstrumentSamples::kClipSeconds,
                InstrumentSamples::kNoteOffSeconds, InstrumentSamples::kVelocity, InstrumentSamples::kBodySeconds,
                InstrumentSamples::kTargetRms, InstrumentSamples::kPeakCeiling);
  // Whatever shapes the sound belongs in here, or old cache files would still match after a
  // change. The fractional parameters are written to three decimals, so a finer change calls for a
  // new kRenderVersion.
  const std::string fingerprint = std::string(kRenderVersion) + "|" + font + "|" + request.instrument + "|" +
                                  std::to_string(request.voice.bank) + ":" + std::to_string(request.voice.program) +
                                  "|" + parameters + "|" + JoinKeys(notes);

  // The fingerprint names every key, so a set of another size is a damaged file.
  if (auto cached = SampleCacheFile::Read(request.cacheFile, fingerprint); cached && cached->size() == notes.size()) {
    clips = std::move(*cached);
  } else {
    std::string error;
    // Asked for only after a cache miss, so a matching cache file spares opening the SoundFont for
    // rendering.
    engine::SampleRenderer* renderer = worker.Renderer(request.soundfont, &error);
    if (!renderer) {
      SoundfontFile::WarnUnusable(request.soundfont, error);
      return false;
    }
    std::vector<std::vector<float>> renders;
    renders.reserve(notes.size());
    for (const auto& [key, midi] : notes) {
      const engine::PhraseNote note{midi, 0.f, InstrumentSamples::kNoteOffSeconds, InstrumentSamples::kVelocity};
      renders.push_back(renderer->RenderPhrase(request.voice.bank, request.voice.program, {&note, 1},
                                               InstrumentSamples::kClipSeconds));
      ++done;
    }
    // The fail note sits far below the charts' range; leaving it out keeps the piano's chart notes
    // at the level every other instrument's are.
    const bool failKeyAdded = request.failKeyAdded && renders.size() > 1;
    const float gain = InstrumentGain(renders, renders.size() - (failKeyAdded ? 1 : 0));
    clips.reserve(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
      clips.push_back(engine::SampleRenderer::ToClip(request.instrument + "_" + notes[i].first, renders[i], gain));
    }
    // A failed write costs only a new render next time; the clips in hand are still delivered.
    if (!SampleCacheFile::Write(request.cacheFile, fingerprint, clips)) {
      engine::Log::Warning("sound: cannot write the sample cache " + request.cacheFile.string());
    }
    rendered = true;
  }
  return true;
}

// Counts into `done` out of `total` keys as it goes, so the main thread can show how far it is.
SetResult BuildSet(SampleWorker& worker, const SetRequest& request, const std::vector<std::string>& keys,
                   std::atomic<int>& done, std::atomic<int>& total) {
  SetResult result;
  result.instrument = request.instrument;

  std::vector<std::pair<std::string, int>> notes;
  for (const std::string& key : keys) {
    // Keys that are not note names are dropped here, so the total, the fingerprint and the clips
    // all count the same notes.
    if (auto midi = engine::SampleRenderer::MidiNote(key))
      notes.emplace_back(key, *midi);
    else
      engine::Log::Warning("sound: \"" + key + "\" is not a note name; " + request.instrument +
                           " has no sample for it");
  }
  total = static_cast<int>(notes.size());
  std::vector<engine::AudioClip> clips;
  // Ready clips bypass both the SoundFont and the cache, and leave `rendered` false, so Deliver
  // counts the set in cachedSets_.
  if (request.clipFolder) {
    std::vector<std::string> named;
    for (const auto& note : notes) named.push_back(note.first);
    clips = SampleFolder::Read(*request.clipFolder, request.instrument, named);
  } else if (!RenderOrReadCache(worker, request, notes, done, clips, result.rendered)) {
    return result;
  }

  // Cached and ready clips never step the counter, so it is brought up to the total here.
  done = total.load();
  const std::string failName = std::string(kFailInstrument) + "_" + std::string(InstrumentSamples::kFailKey);
  for (engine::AudioClip& clip : clips) {
    if (clip.name == failName) {
      // The fail note is delivered twice, under its instrument name and under the bare key. The
      // copy has to be made before the original is moved away below.
      engine::AudioClip copy = clip;
      copy.name = std::string(InstrumentSamples::kFailKey);
      result.clips.push_back(std::make_shared<const engine::AudioClip>(std::move(copy)));
    }
    result.clips.push_back(std::make_shared<const engine::AudioClip>(std::move(clip)));
  }
  result.ok = true;
  return result;
}

}  // namespace

const std::vector<std::string>& InstrumentSamples::DefaultInstruments() {
  static const std::vector<std::string> names = {"Piano", "Music Box", "Harp", "Violin", "Flute", "Marimba"};
  return names;
}

// Gives the zero-based General MIDI program in bank 0. Names must match exactly, case included:
// "Harp" gives 46, "harp" gives none.
std::optional<InstrumentSamples::Voice> InstrumentSamples::VoiceOf(std::string_view instrument) {
  static const std::map<std::string, int, std::less<>> programs = {
      {"Piano", 0},       {"Electric Piano", 4}, {"Celesta", 8},    {"Glockenspiel", 9}, {"Music Box", 10},
      {"Vibraphone", 11}, {"Marimba", 12},       {"Xylophone", 13}, {"Organ", 19},       {"Accordion", 21},
      {"Guitar", 24},     {"Bass", 32},          {"Violin", 40},    {"Cello", 42},       {"Harp", 46},
      {"Strings", 48},    {"Choir", 52},         {"Trumpet", 56},   {"Saxophone", 65},   {"Clarinet", 71},
      {"Flute", 73},      {"Ocarina", 79},       {"Kalimba", 108},
  };
  const auto it = programs.find(instrument);
  if (it == programs.end()) return std::nullopt;
  return Voice{0, it->second};
}

std::vector<std::string> InstrumentSamples::ChartKeys(const std::filesystem::path& assetsRoot) {
  // The set drops duplicates and sorts the keys. Directory order is unspecified, so without the
  // sorting the same charts could give another fingerprint and a needless render.
  std::set<std::string> keys;
  std::error_code ec;
  // With the error code passed, a missing folder yields an empty range and so no keys, instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetsRoot / "JSON", ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    const auto song = SongParser::ParseChartFile(entry.path(), &error);
    // A chart that cannot be parsed adds no keys and does not stop the scan.
    if (!song) continue;
    for (const Chord& chord : song->chordList) {
      for (const Note& note : chord.noteList) keys.insert(note.key);
    }
  }
  return {keys.begin(), keys.end()};
}

// Applies to sets queued afterwards; a set already queued keeps the keys copied into its request.
void InstrumentSamples::SetKeys(std::vector<std::string> keys) { keys_ = std::move(keys); }

void InstrumentSamples::SetSoundfont(std::filesystem::path soundfont) { soundfont_ = std::move(soundfont); }

InstrumentSamples::InstrumentSamples() = default;

InstrumentSamples::~InstrumentSamples() = default;

void InstrumentSamples::Awake() {
  MonoSingleton::Awake();
  chartKeys_ = std::make_shared<ChartKeyCache>();
  // Jobs hold this pointer weakly, so a result can tell whether the component is still there.
  self_ = std::make_shared<InstrumentSamples*>(this);
  worker_ = std::make_unique<SampleWorker>(engine::Engine::Get().backend().sampleRendererOpener());
}

// Without a worker, Queue refuses new sets; once self_ is gone, results already posted to the main
// thread find no owner and are dropped.
void InstrumentSamples::OnDestroy() {
  worker_.reset();
  self_.reset();
}

void InstrumentSamples::Prepare(const std::string& instrument) {
  Queue(instrument);
  if (instrument != kFailInstrument) Queue(std::string(kFailInstrument));
}

void InstrumentSamples::Queue(const std::string& instrument) {
  // A name is queued once, whatever becomes of it: a failed set keeps its state and is not tried
  // again.
  if (!worker_ || instrument.empty() || states_.contains(instrument)) return;
  states_.emplace(instrument, State::Pending);
  SetRequest request;
  request.instrument = instrument;
  if (auto voice = VoiceOf(instrument)) {
    request.voice = *voice;
  } else {
    // Dereferenced unchecked, so the piano must stay in VoiceOf's table.
    request.voice = *VoiceOf(kFailInstrument);
    engine::Log::Info("sound: no General MIDI preset chosen for \"" + instrument + "\"; it sounds as the piano");
  }
  request.keys = keys_;
  request.soundfont = soundfont_ ? *soundfont_ : SoundfontFile::Path();
  request.cacheFile = engine::Platform::cacheFolder() / "samples" / SampleCacheFile::FileName(instrument);
  request.assetsRoot = engine::Resources::root();
  request.clipFolder = SampleFolder::Path();
  const bool addFailKey = instrument == kFailInstrument;
  std::weak_ptr<InstrumentSamples*> owner = self_;
  auto progress = std::make_shared<SetProgress>();
  progress_.emplace(instrument, progress);
  worker_->Submit([request = std::move(request), keyCache = chartKeys_, owner, addFailKey,
                   progress](SampleWorker& worker) {
    // Runs on the worker, so reading all the charts does not hold up a frame.
    if (!request.keys && !keyCache->keys) keyCache->keys = ChartKeys(request.assetsRoot);
    std::vector<std::string> keys = request.keys ? *request.keys : *keyCache->keys;
    // The lambda's captures are const, so the fail flag is set on a copy.
    SetRequest set = request;
    if (addFailKey && std::find(keys.begin(), keys.end(), kFailKey) == keys.end()) {
      // Must go last: RenderOrReadCache leaves out the last render when it measures the loudness.
      keys.emplace_back(kFailKey);
      set.failKeyAdded = true;
    }
    auto result = std::make_shared<SetResult>(BuildSet(worker, set, keys, progress->done, progress->total));
    // Registering clips and changing states_ are left to the main thread, where the getters read
    // them.
    engine::MainThread::Post([owner, result] {
      if (auto self = owner.lock()) (*self)->Deliver(result->instrument, result->ok, result->rendered, result->clips);
    });
  });
}

void InstrumentSamples::Deliver(const std::string& instrument, bool ok, bool rendered,
                                const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
  auto state = states_.find(instrument);
  if (state == states_.end()) return;
  // A failed set registers nothing but is settled, so those waiting for it go on.
  if (!ok) {
    state->second = State::Failed;
    return;
  }
  for (const auto& clip : clips) {
    engine::Resources::RegisterClip(clip->name, clip);
    // Counts two bytes per 16-bit sample; the second copy of the fail note counts as well.
    registeredBytes_ += clip->samples.size() * sizeof(int16_t);
  }
  state->second = State::Ready;
  ++(rendered ? renderedSets_ : cachedSets_);
}

bool InstrumentSamples::IsReady(std::string_view instrument) const {
  const auto it = states_.find(instrument);
  return it != states_.end() && it->second == State::Ready;
}

// A name Prepare refused (an empty one) has nothing to wait for.
bool InstrumentSamples::Settled(std::string_view instrument) const {
  const auto it = states_.find(instrument);
  // Failed counts as settled, unlike in IsReady, so a missing SoundFont cannot keep a waiting
  // caller forever.
  return it == states_.end() || it->second != State::Pending;
}

bool InstrumentSamples::IsPreparing(std::string_view instrument) const {
  return !Settled(instrument) || !Settled(kFailInstrument);
}

// Averages the sets evenly, whatever their number of keys: a ready piano and a harp at 15 of 30
// notes give (1 + 0.5) / 2 = 0.75. Failed sets count as finished, and with nothing queued the
// answer is 1.
float InstrumentSamples::PreparedFraction() const {
  if (states_.empty()) return 1.f;
  float sum = 0.f;
  for (const auto& [instrument, state] : states_) {
    const auto it = progress_.find(instrument);
    const int total = it == progress_.end() ? 0 : it->second->total.load();
    if (state != State::Pending) {
      sum += 1.f;
    } else if (total > 0) {
      sum += std::min(1.f, static_cast<float>(it->second->done.load()) / static_cast<float>(total));
    }
  }
  return sum / static_cast<float>(states_.size());
}

// Takes the name by value because the coroutine still reads it in later frames, when the caller's
// string may be gone. It also ends when a set failed, so callers need IsReady to know whether the
// sounds exist.
engine::Coroutine InstrumentSamples::WaitReady(std::string instrument) {
  Prepare(instrument);
  while (IsPreparing(instrument)) co_await engine::NextFrame{};
}

}  // namespace emberglen
