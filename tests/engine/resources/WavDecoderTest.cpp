/*
 * Builds WAV files byte by byte and checks what DecodeWav makes of them. Small writers stack up
 * from integers to chunks to a whole RIFF file, so a case can choose its chunk order, format and
 * sample bytes. One table expects decoded 16-bit samples, another expects a failure with a telling
 * reason, and a last test cuts a good file at every length.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/resources/WavDecoder.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as RIFF requires, and ignores the upper half of v. Put32 relies on
// this and passes v on unmasked: 0x1234 comes out as 34 12.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v);
  Put16(out, v >> 16);
}
// The id must have at least four characters. The size field leaves out the padding byte that
// follows a body of odd length, so a reader has to skip that byte by itself to find the next
// chunk.
void PutChunk(Bytes& out, const char* id, const Bytes& body) {
  out.insert(out.end(), id, id + 4);
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
}

// The byte rate and frame size are derived from the other arguments: 2 channels of 16 bits at 8000
// give 32000 bytes a second and 4 bytes a frame. In the extensible form a marker takes the tag's
// place and the real tag opens the 16-byte sub-format; the 22 counts the 2 + 4 + 16 bytes that
// follow it.
Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, bool extensible = false) {
  Bytes f;
  Put16(f, extensible ? 0xFFFE : tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * channels * bits / 8);
  Put16(f, static_cast<uint16_t>(channels * bits / 8));
  Put16(f, bits);
  if (extensible) {
    Put16(f, 22);
    Put16(f, bits);
    Put32(f, channels == 2 ? 3 : 4);
    Put16(f, tag);
    const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    f.insert(f.end(), guidTail, guidTail + 14);
  }
  return f;
}

// A file with the given chunks in order; the RIFF size is right unless a test cuts the file.
Bytes Riff(std::vector<std::pair<const char*, Bytes>> chunks) {
  // The form type belongs to the body, so the RIFF size includes these four bytes but not the
  // eight of the header itself.
  Bytes body{'W', 'A', 'V', 'E'};
  for (const auto& [id, content] : chunks) PutChunk(body, id, content);
  Bytes out{'R', 'I', 'F', 'F'};
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Floats(std::initializer_list<float> values) {
  Bytes out;
  for (float v : values) {
    uint32_t raw;
    // Copies the bit pattern without breaking the aliasing rules; Put32 then fixes the byte order.
    std::memcpy(&raw, &v, 4);
    Put32(out, raw);
  }
  return out;
}

struct DecodeCase {
  const char* name;
  Bytes bytes;
  int channels;
  int sampleRate;
  std::vector<int16_t> samples;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class WavDecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecodeTable, DecodesToInt16Interleaved) {
  const DecodeCase& c = GetParam();
  std::string error;
  const auto clip = DecodeWav(c.bytes, "clip", &error);
  // Has to be an ASSERT, as the lines below dereference the clip.
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, "clip");
  EXPECT_EQ(clip->channels, c.channels);
  EXPECT_EQ(clip->sampleRate, c.sampleRate);
  EXPECT_EQ(clip->samples, c.samples);
}

AudioClip MakeClip(int channels, int rate, std::vector<int16_t> samples) {
  return AudioClip{"made", channels, rate, std::move(samples)};
}

// Unsigned 8-bit samples are centred on 128 and scaled by 256, so 255 becomes 127 * 256 = 32512.
// Wider integers keep their top 16 bits: 0x1234FFFF gives 0x1234, with no rounding up. Floats
// scale by 32767, so -1 gives -32767, 0.5 gives 16383.5 and rounds to 16384, and 2 is clamped to
// 32767. In the last case six bytes hold one stereo frame of four, and the two left over are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecodeTable,
    ::testing::Values(
        DecodeCase{"Pcm16MonoRoundTrip", EncodeWav(MakeClip(1, 22050, {-32768, -1, 0, 1, 32767})), 1, 22050,
                   {-32768, -1, 0, 1, 32767}},
        DecodeCase{"Pcm16StereoRoundTrip", EncodeWav(MakeClip(2, 44100, {100, -100, 2000, -2000})), 2, 44100,
                   {100, -100, 2000, -2000}},
        DecodeCase{"Pcm8IsUnsigned", Riff({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", {0, 128, 255}}}), 1, 8000,
                   {-32768, 0, 32512}},
        DecodeCase{"Pcm24KeepsTopBits",
                   Riff({{"fmt ", Fmt(1, 1, 48000, 24)}, {"data", {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0x00, 0x01, 0x00}}}),
                   1, 48000, {-32768, 32767, 1}},
        DecodeCase{"Pcm32", Riff({{"fmt ", Fmt(1, 1, 48000, 32)}, {"data", {0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x34, 0x12}}}),
                   1, 48000, {-32768, 0x1234}},
        DecodeCase{"FloatIsClamped", Riff({{"fmt ", Fmt(3, 1, 48000, 32)}, {"data", Floats({-1.f, 0.5f, 2.f})}}), 1,
                   48000, {-32767, 16384, 32767}},
        DecodeCase{"ExtensiblePcm", Riff({{"fmt ", Fmt(1, 2, 44100, 16, true)}, {"data", {1, 0, 2, 0}}}), 2, 44100,
                   {1, 2}},
        DecodeCase{"OddListChunksAreSkipped",
                   Riff({{"LIST", {'I', 'N', 'F'}}, {"fmt ", Fmt(1, 1, 8000, 16)}, {"junk", {1}}, {"data", {7, 0}}}), 1,
                   8000, {7}},
        DecodeCase{"DataBeforeFmt", Riff({{"data", {9, 0}}, {"fmt ", Fmt(1, 1, 8000, 16)}}), 1, 8000, {9}},
        DecodeCase{"PartialLastFrameIsDropped", Riff({{"fmt ", Fmt(1, 2, 8000, 16)}, {"data", {1, 0, 2, 0, 3, 0}}}), 2,
                   8000, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
  const char* name;
  Bytes bytes;
  const char* reason;
};
void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class WavRejectTable : public ::testing::TestWithParam<RejectCase> {};

TEST_P(WavRejectTable, FailsWithAReason) {
  const RejectCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(DecodeWav(c.bytes, "clip", &error));
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// Shortens the file but leaves its size fields alone, so they promise more than is there. The
// caller must keep drop within the size, or the subtraction wraps around.
Bytes Cut(Bytes bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// The reasons are fragments searched for in the message, so its wording may change around them.
// ThreeChannels supplies one whole frame of six bytes, which leaves the channel count as the sole
// fault.
INSTANTIATE_TEST_SUITE_P(
    Broken, WavRejectTable,
    ::testing::Values(RejectCase{"Empty", {}, "RIFF"},
                      RejectCase{"NotRiff", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "RIFF"},
                      RejectCase{"TruncatedData", Cut(EncodeWav(MakeClip(1, 8000, {1, 2, 3, 4, 5})), 3), "truncated"},
                      RejectCase{"TruncatedFmt", Cut(Riff({{"fmt ", Fmt(1, 1, 8000, 16)}}), 4), "truncated"},
                      RejectCase{"NoData", Riff({{"fmt ", Fmt(1, 1, 8000, 16)}}), "no data"},
                      RejectCase{"NoFmt", Riff({{"data", {1, 0}}}), "no fmt"},
                      RejectCase{"TwelveBits", Riff({{"fmt ", Fmt(1, 1, 8000, 12)}, {"data", {1, 0}}}), "unsupported"},
                      RejectCase{"ThreeChannels", Riff({{"fmt ", Fmt(1, 3, 8000, 16)}, {"data", {1, 0, 2, 0, 3, 0}}}),
                                 "channel"},
                      RejectCase{"ZeroRate", Riff({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", {1, 0}}}), "rate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavDecoder, EveryCutShortFileIsRejected) {
  // The whole file is 64 bytes: 12 of header, then chunks of 12, 24 and 16. The odd LIST body puts
  // a padding byte in the middle, while the even data chunk ends the file on a sample byte, so
  // even the shortest cut loses real data.
  const Bytes full = Riff({{"LIST", {'a', 'b', 'c'}}, {"fmt ", Fmt(1, 2, 8000, 16)}, {"data", {1, 0, 2, 0, 3, 0, 4, 0}}});
  ASSERT_TRUE(DecodeWav(full, "full"));
  for (size_t length = 0; length < full.size(); ++length) {
    std::string error;
    EXPECT_FALSE(DecodeWav(std::span(full.data(), length), "cut", &error)) << "length " << length;
    EXPECT_FALSE(error.empty()) << "length " << length;
  }
}

}  // namespace
}  // namespace engine
