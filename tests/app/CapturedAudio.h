#pragma once

#include <algorithm>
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
    int sourceId = 0;
    std::string clip;
  };

  engine::AudioClip stream;
  std::vector<Buffer> buffers;
  std::vector<Play> plays;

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
        fields >> p.atUs >> p.sourceId;
        std::getline(fields >> std::ws, p.clip);
        capture.plays.push_back(p);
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

  // Frames at which a new sound starts: the energy of a block jumps well above the 21 ms before
  // it and the 11 ms from it stay there, so a note struck over the ring of earlier ones counts,
  // while the decay and beating of a ringing note do not.
  std::vector<uint64_t> DetectOnsets() const {
    constexpr size_t kBlock = 128;  // 2.7 ms at 48 kHz
    constexpr size_t kBefore = 8, kAfter = 4, kRefractory = 16;
    constexpr double kFloor = 1e-6;  // -60 dBFS
    std::vector<double> energy;
    const size_t frames = stream.samples.size() / 2;
    for (size_t start = 0; start + kBlock <= frames; start += kBlock) {
      double sum = 0.0;
      for (size_t i = start; i < start + kBlock; ++i) {
        const double mono = (stream.samples[2 * i] + stream.samples[2 * i + 1]) / 65536.0;
        sum += mono * mono;
      }
      energy.push_back(sum / kBlock);
    }
    auto mean = [&](size_t from, size_t count) {
      double sum = 0.0;
      for (size_t i = from; i < from + count; ++i) sum += energy[i];
      return sum / static_cast<double>(count);
    };
    std::vector<uint64_t> onsets;
    for (size_t k = kBefore; k + kAfter <= energy.size(); ++k) {
      const double before = mean(k - kBefore, kBefore);
      const double after = mean(k, kAfter);
      if (after > kFloor && after > 3.0 * before && energy[k] > 2.0 * before) {
        onsets.push_back(static_cast<uint64_t>(k * kBlock));
        k += kRefractory;
      }
    }
    return onsets;
  }
};

}  // namespace emberglen::app::testing
