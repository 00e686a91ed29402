#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioCapture.h"
#include "engine/resources/WavDecoder.h"

namespace emberglen::app::testing {

// What the game's audio capture wrote: the mixed stream and its timeline (see engine::AudioCapture).
struct CapturedAudio {
  struct Buffer {
    uint64_t firstFrame = 0;
    uint64_t frames = 0;
    int64_t mixedAtUs = 0;
  };
  struct Play {
    int64_t atUs = 0;
    int frame = 0;
    int sourceId = 0;
    int group = 0;
    int64_t start = 0;  // the stream frame it was given to start on
    std::string clip;
  };

  engine::AudioClip stream;
  std::vector<Buffer> buffers;
  std::vector<Play> plays;
  std::vector<int> cancelledGroups;

  static std::optional<CapturedAudio> Load(const std::filesystem::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto clip = engine::DecodeWav(bytes, "capture");
    if (!clip || clip->channels != 2) return std::nullopt;
    CapturedAudio capture;
    capture.stream = std::move(*clip);
    std::ifstream timeline(engine::AudioCapture::TimelineFile(wav));
    for (std::string line; std::getline(timeline, line);) {
      std::istringstream fields(line);
      std::string kind;
      fields >> kind;
      if (kind == "mix") {
        Buffer b;
        fields >> b.firstFrame >> b.frames >> b.mixedAtUs;
        capture.buffers.push_back(b);
      } else if (kind == "play") {
        Play p;
        fields >> p.atUs >> p.frame >> p.sourceId >> p.group >> p.start;
        std::getline(fields >> std::ws, p.clip);
        capture.plays.push_back(p);
      } else if (kind == "cancel") {
        int64_t at = 0;
        int group = 0;
        fields >> at >> group;
        capture.cancelledGroups.push_back(group);
      }
    }
    return capture;
  }

  // When the buffer holding stream frame `frame` left the mixer.
  std::optional<int64_t> LeftMixerAt(uint64_t frame) const {
    auto it = std::upper_bound(buffers.begin(), buffers.end(), frame,
                               [](uint64_t f, const Buffer& b) { return f < b.firstFrame; });
    if (it == buffers.begin()) return std::nullopt;
    --it;
    if (frame >= it->firstFrame + it->frames) return std::nullopt;
    return it->mixedAtUs;
  }

  // Frames at which a new sound starts, by spectral flux: the summed rise of log magnitudes
  // between overlapping windows. A note struck over the ring of earlier ones adds energy at its own
  // partials, which the flux sees even where the total level barely moves; the decay and beating
  // of ringing notes only give low flux. Accurate to half a hop (64 frames).
  std::vector<uint64_t> DetectOnsets() const {
    // Frames; onsets closer than 80 ms are one attack (chart moments lie well over 100 ms apart).
    constexpr size_t kWindow = 512, kHop = 128, kRefractory = 3840;
    // Rendered instrument notes peak far above it; ringing and beating stay far below.
    constexpr double kThreshold = 40.0;
    const size_t frames = stream.samples.size() / 2;
    std::vector<double> hann(kWindow), previous(kWindow / 2 + 1, 0.0), flux;
    for (size_t i = 0; i < kWindow; ++i) hann[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * i / (kWindow - 1));
    std::vector<std::complex<double>> spectrum(kWindow);
    for (size_t start = 0; start + kWindow <= frames; start += kHop) {
      for (size_t i = 0; i < kWindow; ++i) {
        const size_t f = start + i;
        spectrum[i] = hann[i] * (stream.samples[2 * f] + stream.samples[2 * f + 1]) / 65536.0;
      }
      Fft(spectrum);
      double rise = 0.0;
      for (size_t bin = 0; bin <= kWindow / 2; ++bin) {
        const double level = std::log1p(100.0 * std::abs(spectrum[bin]));
        rise += std::max(0.0, level - previous[bin]);
        previous[bin] = level;
      }
      flux.push_back(rise);
    }
    std::vector<uint64_t> onsets;
    for (size_t k = 2; k + 6 < flux.size(); ++k) {
      if (flux[k] < kThreshold) continue;
      if (std::any_of(flux.begin() + static_cast<long>(k) - 2, flux.begin() + static_cast<long>(k) + 7,
                      [&](double f) { return f > flux[k]; })) {
        continue;
      }
      // The flux peaks as the new sound crosses the middle of the window.
      onsets.push_back(k * kHop + kWindow / 2);
      k += kRefractory / kHop;
    }
    return onsets;
  }

  // The first frame near `coarse` (an onset found above) where the stream's rise outgrows what
  // rang before it: the frame-to-frame difference of the mix is quiet while notes only ring and
  // jumps where a new note's attack begins, so this finds that frame to a few samples.
  uint64_t RefineOnset(uint64_t coarse) const {
    constexpr uint64_t kBefore = 512, kAfter = 256, kBackground = 1024, kRun = 16, kSwell = 128;
    const uint64_t frames = stream.samples.size() / 2;
    if (coarse < kBefore + kBackground + 1 || coarse + kAfter + kRun >= frames) return coarse;
    const auto rise = [&](uint64_t f) {
      const double now = stream.samples[2 * f] + stream.samples[2 * f + 1];
      const double before = stream.samples[2 * f - 2] + stream.samples[2 * f - 1];
      return std::abs(now - before);
    };
    const uint64_t from = coarse - kBefore;
    double background = 0.0;
    for (uint64_t f = from - kBackground; f < from; ++f) background += rise(f);
    background /= static_cast<double>(kBackground);
    const double threshold = 4.0 * background + 8.0;
    for (uint64_t f = from; f < coarse + kAfter; ++f) {
      if (rise(f) <= threshold) continue;
      double run = 0.0;
      for (uint64_t g = f; g < f + kRun; ++g) run += rise(g);
      if (run / kRun <= 0.5 * threshold) continue;
      // The attack swells for a while before it crosses the threshold: back to where it began.
      uint64_t begin = f;
      const auto windowBefore = [&](uint64_t g) {
        double sum = 0.0;
        for (uint64_t h = g - kRun; h < g; ++h) sum += rise(h);
        return sum / kRun;
      };
      // An attack swells over a few milliseconds at most; further back is what rang before it.
      const uint64_t earliest = f > from + kSwell ? f - kSwell : from;
      while (begin > earliest && windowBefore(begin) > 1.5 * background + 2.0) --begin;
      return begin;
    }
    return coarse;
  }

 private:
  static constexpr double kPi = 3.14159265358979323846;

  // In-place radix-2 transform; the size is a power of two.
  static void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
      size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
      const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(length));
      for (size_t i = 0; i < n; i += length) {
        std::complex<double> w = 1.0;
        for (size_t j = 0; j < length / 2; ++j) {
          const std::complex<double> u = a[i + j], v = a[i + j + length / 2] * w;
          a[i + j] = u + v;
          a[i + j + length / 2] = u - v;
          w *= step;
        }
      }
    }
  }
};

}  // namespace emberglen::app::testing
