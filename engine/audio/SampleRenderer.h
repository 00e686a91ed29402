#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One timed note of a phrase, in seconds from the phrase's start.
struct PhraseNote {
  int key = 60;  // MIDI note number, C4 = 60
  float start = 0.f;
  float duration = 0.5f;  // note-off after this long; the release rings on after it
  int velocity = 100;
};

// Renders General MIDI notes from a SoundFont into mono 16-bit clips at 48 kHz. The sound is dry
// (no reverb or chorus), so every clip depends only on its own notes. One renderer per thread.
class SampleRenderer {
 public:
  static constexpr int kSampleRate = 48000;

  // "C4" -> 60, "F#4" -> 66, "A-1" -> 9; none for anything else (flats included) or outside 0..127.
  static std::optional<int> MidiNote(std::string_view scientificName);

  virtual ~SampleRenderer() = default;

  // The notes on one bank/program, `length` seconds long, as float samples before any scaling
  // (full scale 1). The last few milliseconds fade to silence so a cut tail never clicks.
  virtual std::vector<float> RenderPhrase(int bank, int program, std::span<const PhraseNote> notes, float length) = 0;

  // Float samples to a clip: times `gain`, clamped to full scale.
  static AudioClip ToClip(std::string name, std::span<const float> samples, float gain);
};

// Opens a renderer on a SoundFont: nullptr with the reason in `error` when it cannot be loaded.
using SampleRendererOpener =
    std::function<std::unique_ptr<SampleRenderer>(const std::filesystem::path& soundfont, std::string* error)>;

}  // namespace engine
