/*
 * Renders tones frame by frame and adds them to what the buffer already holds, so overlapping
 * tones sum, with no limiting here. Add works out pitch and level for each frame and takes the
 * sample from Wave or from filtered noise. AddBell layers two Add calls.
 */
#include "song/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace emberglen {

namespace {

constexpr float kEdgeSeconds = 0.004f;

float Wave(Tone::Wave wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Tone::Wave::Triangle:
      return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case Tone::Wave::Square:
      return cycle < 0.5 ? 1.f : -1.f;
    default:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
  }
}

}  // namespace

void ToneSynth::Add(std::span<float> out, int sampleRate, const Tone& tone) {
  if (tone.duration <= 0.f || sampleRate <= 0) return;
  const long first = std::lround(std::max(0.f, tone.start) * sampleRate);
  const long frames = std::lround(tone.duration * sampleRate);
  // Fades the end out so it does not click; a tone under 8 ms fades over its second half.
  const float edge = std::min(kEdgeSeconds, tone.duration / 2.f);
  // From 440 to 880 Hz the ratio is 2 and the glide passes about 622 Hz halfway; if either is zero
  // or less, the pitch stays at `from`.
  const double ratio = tone.from > 0.f && tone.to > 0.f ? static_cast<double>(tone.to) / tone.from : 1.0;
  double phase = 0.0;
  float lowPassed = 0.f;
  uint32_t noise = 0x9E3779B9u;
  for (long i = 0; i < frames && first + i < static_cast<long>(out.size()); ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const double frequency = tone.from * std::pow(ratio, t / tone.duration);
    float level = t < tone.attack ? t / tone.attack : std::exp(-(t - tone.attack) / std::max(tone.decay, 1e-4f));
    level *= std::min(1.f, (tone.duration - t) / edge);
    float sample;
    if (tone.wave == Tone::Wave::Noise) {
      noise = noise * 1664525u + 1013904223u;
      const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.f;
      // Share of the gap to the new noise value closed per frame: a 1000 Hz cutoff at 44100 frames
      // a second gives about 0.13.
      const float alpha = 1.f - static_cast<float>(std::exp(-2.0 * std::numbers::pi * frequency / sampleRate));
      lowPassed += alpha * (white - lowPassed);
      sample = lowPassed;
    } else {
      sample = Wave(tone.wave, phase);
      // Summing the phase keeps the wave continuous while the frequency glides.
      phase += frequency / sampleRate;
    }
    out[static_cast<size_t>(first + i)] += sample * level * tone.gain;
  }
}

void ToneSynth::AddBell(std::span<float> out, int sampleRate, int midiNote, float start, float duration, int velocity) {
  // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
  const float frequency = 440.f * std::pow(2.f, (midiNote - 69) / 12.f);
  const float gain = std::clamp(velocity, 1, 127) / 127.f;
  const float ring = duration + 0.4f;
  Add(out, sampleRate, {Tone::Wave::Sine, frequency, frequency, start, ring, 0.002f, 0.35f, gain});
  Add(out, sampleRate,
      {Tone::Wave::Sine, frequency * 2.76f, frequency * 2.76f, start, ring, 0.002f, 0.12f, gain * 0.3f});
}

}  // namespace emberglen
