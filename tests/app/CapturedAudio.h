#pragma once

#include <algorithm>
#include <cmath>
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

  // Frames where sound begins after at least `silence` frames of quiet: the first frame whose level
  // (the larger channel, 16-bit) passes `threshold`. Exact to the frame for clips that begin at full
  // strength and die away before the next begins; a sound starting over another is not seen.
  std::vector<int64_t> SharpOnsets(int threshold, int64_t silence) const {
    std::vector<int64_t> onsets;
    const auto frames = static_cast<int64_t>(stream.samples.size() / 2);
    int64_t quietSince = 0;
    for (int64_t f = 0; f < frames; ++f) {
      const int level = std::max(std::abs(int{stream.samples[2 * f]}), std::abs(int{stream.samples[2 * f + 1]}));
      if (level <= threshold) continue;
      if (f - quietSince >= silence) onsets.push_back(f);
      quietSince = f + 1;
    }
    return onsets;
  }
};

}  // namespace emberglen::app::testing
