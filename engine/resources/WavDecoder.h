#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// RIFF/WAVE in: integer PCM of 8, 16, 24 or 32 bits, or 32-bit float; mono or stereo; any rate.
// Out: the clip as interleaved int16 (named `name`), or none with the reason in `error`.
std::optional<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error = nullptr);

// 16-bit PCM RIFF/WAVE of the clip.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
