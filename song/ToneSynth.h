#pragma once

#include <cstdint>
#include <span>

namespace emberglen {

// Our own small synthesis for interface sounds: one tone or noise burst with a pitch (or, for noise,
// a low-pass cutoff) gliding exponentially from `from` to `to` Hz, a linear attack and an exponential
// decay, mixed into a float buffer.
struct Tone {
  enum class Wave { Sine, Triangle, Square, Noise };
  Wave wave = Wave::Sine;
  float from = 440.f;
  float to = 440.f;
  float start = 0.f;
  float duration = 0.1f;
  float attack = 0.002f;
  float decay = 0.05f;  // seconds for the level to fall to 1/e after the attack
  float gain = 1.f;
};

class ToneSynth {
 public:
  // Mixes the tone into `out` at `sampleRate`; what falls past the end is cut. Noise is the same
  // at every call, so a sound renders identically wherever it is made.
  static void Add(std::span<float> out, int sampleRate, const Tone& tone);
  // A plain bell for one note, standing in for a SoundFont preset when no SoundFont is installed.
  static void AddBell(std::span<float> out, int sampleRate, int midiNote, float start, float duration, int velocity);
};

}  // namespace emberglen
