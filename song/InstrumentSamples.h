#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MonoSingleton.h"

namespace emberglen {

class SampleWorker;

// The instrument samples "{instrument}_{key}": every note key the shipped charts use, rendered from
// the General MIDI SoundFont on a worker thread at an instrument's first Prepare, kept in the cache
// folder under a fingerprint of the font, the instrument's preset and the key set, and registered
// with the resources on the main thread. The piano is always prepared too: its "Piano_C1" is the
// fail sound and a copy named "C1" the speed-challenge fail sound.
class InstrumentSamples : public engine::MonoSingleton<InstrumentSamples> {
 public:
  InstrumentSamples();
  ~InstrumentSamples() override;

  // A General MIDI preset.
  struct Voice {
    int bank = 0;
    int program = 0;
  };

  static constexpr float kClipSeconds = 1.5f;
  static constexpr float kNoteOffSeconds = 0.9f;
  static constexpr int kVelocity = 100;
  // Every instrument is scaled so its notes' mean RMS over their first kBodySeconds is kTargetRms,
  // unless that would push a peak past kPeakCeiling; chords then sum evenly whatever is selected.
  static constexpr float kBodySeconds = 0.6f;
  static constexpr float kTargetRms = 0.08f;
  static constexpr float kPeakCeiling = 0.89f;
  static constexpr std::string_view kFailKey = "C1";

  // The instruments while the instrument table is empty.
  static const std::vector<std::string>& DefaultInstruments();
  // The preset an instrument name is rendered with; none for a name not known here (Prepare then
  // renders it as the piano).
  static std::optional<Voice> VoiceOf(std::string_view instrument);
  // Every note key used by a chart under `assetsRoot`/JSON, sorted; files that are not charts are skipped.
  static std::vector<std::string> ChartKeys(const std::filesystem::path& assetsRoot);

  // Overrides for tests and benches, before the first Prepare: the keys to render (default: the
  // shipped charts' keys) and the SoundFont (default: SoundfontFile::Path()).
  void SetKeys(std::vector<std::string> keys);
  void SetSoundfont(std::filesystem::path soundfont);

  // Starts loading or rendering the instrument's samples, unless they are ready or under way.
  void Prepare(const std::string& instrument);
  // The instrument's samples are registered.
  bool IsReady(std::string_view instrument) const;
  // The instrument or the fail sounds are still being loaded or rendered.
  bool IsPreparing(std::string_view instrument) const;
  // Prepares the instrument and ends once its samples and the fail sounds are registered, or could
  // not be made (the game then plays without them). For the game scene's loading step.
  engine::Coroutine WaitReady(std::string instrument);

  // How far the sets asked for so far are, from 0 to 1: each counts its keys made (a set read from
  // the cache, or settled, is whole). 1 while nothing was asked. Lets a screen show the wait.
  float PreparedFraction() const;

  // Sample sets made by the SoundFont, and sets read from the cache, since this instance woke.
  int renderedSets() const { return renderedSets_; }
  int cachedSets() const { return cachedSets_; }
  // Memory held by the registered samples.
  size_t registeredBytes() const { return registeredBytes_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class State { Pending, Ready, Failed };
  struct ChartKeyCache;
  struct SetProgress;

  void Queue(const std::string& instrument);
  // Main thread: registers what the worker made of one instrument.
  void Deliver(const std::string& instrument, bool ok, bool rendered,
               const std::vector<std::shared_ptr<const engine::AudioClip>>& clips);
  bool Settled(std::string_view instrument) const;

  std::map<std::string, State, std::less<>> states_;
  std::map<std::string, std::shared_ptr<SetProgress>, std::less<>> progress_;
  std::optional<std::vector<std::string>> keys_;
  std::optional<std::filesystem::path> soundfont_;
  // The worker's memory of the charts' keys, read once for every set.
  std::shared_ptr<ChartKeyCache> chartKeys_;
  // Held weakly by the results the worker posts, which are dropped once this instance is gone.
  std::shared_ptr<InstrumentSamples*> self_;
  std::unique_ptr<SampleWorker> worker_;
  int renderedSets_ = 0;
  int cachedSets_ = 0;
  size_t registeredBytes_ = 0;
};

}  // namespace emberglen
