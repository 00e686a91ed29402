/*
 * Writes sample cache files, reads them back, and then damages their bytes to see that parsing
 * refuses them. A file holds 8 bytes of magic, the fingerprint with its size, the clip count, and
 * per clip a sized name, channels, sample rate, sample count and samples. The fingerprint has to
 * match on reading, so a file made for another set counts as no cache. Refusal is an empty
 * optional, not an exception.
 */
#include "song/SampleCacheFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace emberglen {
namespace {

constexpr std::string_view kFingerprint = "set|C4,E5";

// The clips differ in channels, rate and length, so fields swapped or carried over between clips
// would show.
std::vector<engine::AudioClip> TwoClips() {
  engine::AudioClip c4{.name = "Harp_C4", .channels = 1, .sampleRate = 48000, .samples = {1, -2, 3, -4}};
  engine::AudioClip e5{.name = "Harp_E5", .channels = 2, .sampleRate = 44100, .samples = {5, 6}};
  return {c4, e5};
}

// Goes through a real file, since Write takes a path, and returns its bytes for Parse. The process
// id in the name keeps test processes running side by side apart.
std::string Written(const std::vector<engine::AudioClip>& clips) {
  const auto file = std::filesystem::temp_directory_path() / ("emberglen_cache_" + std::to_string(::getpid()));
  EXPECT_TRUE(SampleCacheFile::Write(file, kFingerprint, clips));
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(file);
  return bytes;
}

// Where the clip count sits: after the magic and the fingerprint's size and text.
constexpr size_t kCountAt = 8 + 4 + kFingerprint.size();

// Changes a copy, so the caller's bytes stay good for the next case. The word is stored in the
// machine's byte order, and all four of its bytes must lie inside the text.
std::string WithWord(std::string bytes, size_t at, uint32_t word) {
  std::memcpy(bytes.data() + at, &word, sizeof word);
  return bytes;
}

TEST(SampleCacheFile, ReadsBackWhatItWrote) {
  const auto clips = SampleCacheFile::Parse(Written(TwoClips()), kFingerprint);
  ASSERT_TRUE(clips.has_value());
  ASSERT_EQ(clips->size(), 2u);
  EXPECT_EQ((*clips)[1].name, "Harp_E5");
  EXPECT_EQ((*clips)[1].channels, 2);
  EXPECT_EQ((*clips)[0].samples, (std::vector<int16_t>{1, -2, 3, -4}));
  EXPECT_FALSE(SampleCacheFile::Parse(Written(TwoClips()), "another set").has_value());

  // Channels and rate are left at the clip's defaults, which must therefore pass the same checks
  // as written values.
  const auto withEmpty = SampleCacheFile::Parse(Written({{.name = "Harp_G6", .samples = {}}}), kFingerprint);
  ASSERT_TRUE(withEmpty.has_value()) << "a clip without samples is a clip";
  EXPECT_TRUE(withEmpty->front().samples.empty());
}

// Each is a damaged file that must be rebuilt, never trusted nor a crash: the first name's size
// follows the count, then per clip channels, rate and sample count.
TEST(SampleCacheFile, DamagedFilesAreRefused) {
  const std::string good = Written(TwoClips());
  const size_t firstClip = kCountAt + 4;
  // Skips the name's size and the 7 letters of "Harp_C4". With the 9-letter fingerprint the count
  // is at byte 21, the first clip at 25, and its channels, rate and sample count at 36, 40 and 44.
  // Renaming the first clip shifts the last three.
  const size_t channelsAt = firstClip + 4 + 7;
  // A count of 3 runs past the end, while a count of 1 leaves the second clip as trailing bytes;
  // both are refused. A count of 0 is refused even in a file that Write produced itself.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"count of 0xFFFFFFFF", WithWord(good, kCountAt, 0xFFFFFFFFu)},
      {"count of 0", Written({})},
      {"count above the clips held", WithWord(good, kCountAt, 3)},
      {"count below the clips held", WithWord(good, kCountAt, 1)},
      {"name size past the end", WithWord(good, firstClip, 0x7FFFFFFFu)},
      {"no channels", WithWord(good, channelsAt, 0)},
      {"a sample rate of 1", WithWord(good, channelsAt + 4, 1)},
      {"sample count past the end", WithWord(good, channelsAt + 8, 1u << 25)},
      {"truncated", good.substr(0, good.size() - 1)},
      {"no header", good.substr(0, 5)},
      {"trailing bytes", good + "x"},
  };
  for (const auto& c : cases) EXPECT_FALSE(SampleCacheFile::Parse(c.bytes, kFingerprint).has_value()) << c.name;
}

TEST(SampleCacheFile, AFolderOrMissingFileIsNoCache) {
  const auto folder = std::filesystem::temp_directory_path() / ("emberglen_cache_dir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // On some systems a folder can be opened like a file and fails only when read, so it is tried
  // apart from the missing file.
  EXPECT_FALSE(SampleCacheFile::Read(folder, kFingerprint).has_value());
  EXPECT_FALSE(SampleCacheFile::Read(folder / "none.samples", kFingerprint).has_value());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace emberglen
