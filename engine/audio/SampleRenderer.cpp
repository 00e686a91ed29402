/*
 * Holds the renderer's stateless helpers, which need no SoundFont: one parses a note name into a
 * MIDI number, the other turns float samples into a mono 16-bit clip.
 */
#include "engine/audio/SampleRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<int> SampleRenderer::MidiNote(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitones[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  }
  bool negative = false;
  if (i < name.size() && name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i >= name.size() || name.size() - i > 2) return std::nullopt;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  // F#4 gives (4 + 1) * 12 + 6 = 66. B#4 carries over to 72, the same key as C5, and G#9 comes to
  // 128 and is refused.
  const int midi = (octave + 1) * 12 + semitone;
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

AudioClip SampleRenderer::ToClip(std::string name, std::span<const float> samples, float gain) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.channels = 1;
  clip.sampleRate = kSampleRate;
  clip.samples.resize(samples.size());
  std::transform(samples.begin(), samples.end(), clip.samples.begin(), [gain](float sample) {
    // Clamping before scaling keeps the result within 16 bits: the extremes are -32767 and 32767.
    return static_cast<int16_t>(std::lround(std::clamp(sample * gain, -1.f, 1.f) * 32767.f));
  });
  return clip;
}

}  // namespace engine
