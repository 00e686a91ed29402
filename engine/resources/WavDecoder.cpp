/*
 * Converts between WAV bytes and clips of interleaved 16-bit samples. DecodeWav walks the chunks
 * until it has both a format and the sample data, checks that the encoding is one ToInt16 can
 * read, then converts sample by sample. EncodeWav writes a fixed 44-byte header followed by the
 * samples. Numbers are read and written byte by byte in little-endian order, whatever the
 * machine's own order is.
 */
#include "engine/resources/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

bool IsId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

// Expects a format DecodeWav has accepted: 8, 16 and 24 bits are then integer PCM, and only 32
// bits can be either integer or float.
int16_t ToInt16(const uint8_t* p, const Format& format) {
  switch (format.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      return static_cast<int16_t>((p[0] - 128) * 256);
    case 16:
      return static_cast<int16_t>(ReadU16(p));
    case 24:
      // Keeps the upper two of three bytes: 0x123456 is stored as 56 34 12 and gives 0x1234.
      return static_cast<int16_t>(ReadU16(p + 1));
    default:
      break;
  }
  if (format.tag == kFormatFloat) {
    float value;
    const uint32_t raw = ReadU32(p);
    std::memcpy(&value, &raw, sizeof value);
    // NaN would pass through the clamp and has no integer value, so it becomes silence, as
    // infinities do.
    if (!std::isfinite(value)) return 0;
    // Clamping keeps loud samples from wrapping round: 1.5 gives 32767, -1 gives -32767 and 0.5
    // gives 16384.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.f, 1.f) * 32767.f));
  }
  return static_cast<int16_t>(ReadU16(p + 2));
}

std::optional<AudioClip> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}
void PutId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string name, std::string* error) {
  if (bytes.size() < 12 || !IsId(bytes.data(), "RIFF") || !IsId(bytes.data() + 8, "WAVE")) {
    return Fail(error, "not a RIFF/WAVE file");
  }
  // The RIFF size is often wrong in the wild (streamed writers leave it 0 or ~0); the buffer decides.
  std::optional<Format> format;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t at = 12;
  // Every pass needs a whole 8-byte chunk header, which also keeps `available` from wrapping below
  // zero.
  while (at + 8 <= bytes.size()) {
    const uint8_t* header = bytes.data() + at;
    const size_t size = ReadU32(header + 4);
    const size_t body = at + 8;
    const size_t available = bytes.size() - body;
    if (IsId(header, "fmt ")) {
      if (size < 16 || size > available) return Fail(error, "fmt chunk is truncated");
      const uint8_t* f = bytes.data() + body;
      // Takes the tag at offset 0, channels at 2, rate at 4 and bits at 14. The byte rate and
      // block size between them are skipped; the frame size is worked out from channels and bits
      // below.
      Format parsed{ReadU16(f), ReadU16(f + 2), static_cast<int>(ReadU32(f + 4)), ReadU16(f + 14)};
      if (parsed.tag == kFormatExtensible) {
        // `size` is already known to fit in the buffer, so this check also covers the read at
        // offset 24.
        if (size < 40) return Fail(error, "extensible fmt chunk is truncated");
        parsed.tag = ReadU16(f + 24);  // first two bytes of the sub-format GUID
      }
      format = parsed;
    } else if (IsId(header, "data")) {
      if (size > available) return Fail(error, "data chunk is truncated");
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // The two chunks may come in either order; whatever follows the second is not looked at.
    if (format && haveData) break;
    if (size > available) break;  // a trailing chunk cut short carries nothing we need
    // A 5-byte body is followed by one pad byte, so the next header lies 6 bytes after the body's
    // start.
    at = body + size + (size & 1);  // chunks are padded to even length
  }
  if (!format) return Fail(error, "no fmt chunk");
  if (!haveData) return Fail(error, "no data chunk");

  const bool integer = format->tag == kFormatPcm &&
                       (format->bits == 8 || format->bits == 16 || format->bits == 24 || format->bits == 32);
  const bool floating = format->tag == kFormatFloat && format->bits == 32;
  if (!integer && !floating) {
    return Fail(error, "unsupported encoding (format " + std::to_string(format->tag) + ", " +
                           std::to_string(format->bits) + " bits)");
  }
  if (format->channels != 1 && format->channels != 2) {
    return Fail(error, "unsupported channel count " + std::to_string(format->channels));
  }
  // Rates above 2147483647 turn negative in the cast to int and are refused here too.
  if (format->sampleRate <= 0) return Fail(error, "sample rate is zero");

  const size_t sampleBytes = static_cast<size_t>(format->bits / 8);
  const size_t frameBytes = sampleBytes * format->channels;
  // For 16-bit stereo a frame is 4 bytes, so 10 bytes of data give 2 frames and 4 samples.
  const size_t frames = data.size() / frameBytes;  // a partial last frame is dropped

  AudioClip clip;
  clip.name = std::move(name);
  clip.channels = format->channels;
  clip.sampleRate = format->sampleRate;
  clip.samples.resize(frames * format->channels);
  for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = ToInt16(data.data() + i * sampleBytes, *format);
  return clip;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const auto channels = static_cast<uint16_t>(clip.channels);
  const auto rate = static_cast<uint32_t>(clip.sampleRate);
  const auto dataSize = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  PutId(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: 100 stereo frames make 400 data bytes,
  // a size of 436 and a file of 444. Two-byte samples keep the data even, so no pad byte is
  // needed.
  PutU32(out, 36 + dataSize);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);
  PutU16(out, static_cast<uint16_t>(channels * 2));
  PutU16(out, 16);
  PutId(out, "data");
  PutU32(out, dataSize);
  for (int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
