/*
 * Stores a set of clips in one binary file and reads it back only if the fingerprint matches and
 * every field is plausible. Write and Parse mirror each other field by field: magic, fingerprint,
 * clip count, then for each clip its name, channels, sample rate, sample count and PCM. A change
 * to one needs the same change in the other, and a new magic so that older files are refused.
 */
#include "song/SampleCacheFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace emberglen {

namespace {

constexpr char kMagic[8] = {'E', 'M', 'B', 'S', 'M', 'P', '1', '\n'};
// Parse enforces these limits and Write does not check them, so a set beyond them is written but
// refused when read.
constexpr uint32_t kMaxName = 256;
constexpr uint32_t kMaxFingerprint = 1 << 20;
constexpr uint32_t kMaxSamples = 1 << 26;
constexpr uint32_t kMinSampleRate = 8000;
constexpr uint32_t kMaxSampleRate = 192000;

// Writes the value's bytes in the machine's own order, as Reader::Get expects them.
template <typename T>
void Put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::ofstream& out, std::string_view text) {
  Put(out, static_cast<uint32_t>(text.size()));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Reads the file's bytes in order; every size is checked against what is left before anything is
// allocated for it, so a damaged count can neither exhaust memory nor run past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  // memcpy is used because the value may lie at an unaligned offset, for example after a name of 5
  // bytes.
  bool Get(uint32_t& value) {
    if (rest_.size() < sizeof value) return false;
    std::memcpy(&value, rest_.data(), sizeof value);
    rest_.remove_prefix(sizeof value);
    return true;
  }
  // The limit caps what is plausible and the remaining size caps what is present; both are tested
  // before the text is allocated.
  bool GetText(std::string& text, uint32_t limit) {
    uint32_t size = 0;
    if (!Get(size) || size > limit || size > rest_.size()) return false;
    text.assign(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return true;
  }
  // count covers all channels together. It is widened before the multiplication, so with a 64-bit
  // size_t even the largest count cannot wrap to a small byte size.
  bool GetSamples(std::vector<int16_t>& samples, uint32_t count) {
    const size_t bytes = size_t{count} * sizeof(int16_t);
    if (bytes > rest_.size()) return false;
    samples.resize(count);
    // An empty clip's vector may hold no storage at all, which memcpy must not be given.
    if (bytes > 0) std::memcpy(samples.data(), rest_.data(), bytes);
    rest_.remove_prefix(bytes);
    return true;
  }
  bool Skip(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// The smallest a clip can take on disk: its name's size, format and sample count.
constexpr size_t kClipHeaderBytes = 4 * sizeof(uint32_t);

}  // namespace

// The error_code overloads turn a missing or inaccessible file into an ordinary cache miss instead
// of an exception. The size is checked before the buffer is allocated.
std::optional<std::vector<engine::AudioClip>> SampleCacheFile::Read(const std::filesystem::path& file,
                                                                    std::string_view fingerprint) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return Parse(bytes, fingerprint);
}

// Any doubt rejects the whole set, never a part of it, so the caller gets either all the clips or
// none.
std::optional<std::vector<engine::AudioClip>> SampleCacheFile::Parse(std::string_view bytes,
                                                                     std::string_view fingerprint) {
  Reader in(bytes);
  std::string stored;
  if (!in.Skip(std::string_view(kMagic, sizeof kMagic))) return std::nullopt;
  if (!in.GetText(stored, kMaxFingerprint) || stored != fingerprint) return std::nullopt;
  // The count is bounded by the bytes left before reserve trusts it: a clip takes at least 16
  // bytes, so with 40 left a count of 3 is refused, as 40 / 16 is 2.
  uint32_t count = 0;
  // No clips is no set at all: a cache that held none would silence every note for good.
  if (!in.Get(count) || count == 0 || count > kMaxClips || count > in.left() / kClipHeaderBytes) return std::nullopt;
  std::vector<engine::AudioClip> clips;
  clips.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    engine::AudioClip& clip = clips.emplace_back();
    uint32_t channels = 0, sampleRate = 0, samples = 0;
    if (!in.GetText(clip.name, kMaxName) || !in.Get(channels) || !in.Get(sampleRate) || !in.Get(samples))
      return std::nullopt;
    // Samples are interleaved across channels, so a stereo clip with an odd count, such as 5,
    // would end in half a frame.
    if (clip.name.empty() || channels < 1 || channels > 2 || sampleRate < kMinSampleRate ||
        sampleRate > kMaxSampleRate || samples > kMaxSamples || samples % channels != 0)
      return std::nullopt;
    clip.channels = static_cast<int>(channels);
    clip.sampleRate = static_cast<int>(sampleRate);
    if (!in.GetSamples(clip.samples, samples)) return std::nullopt;
  }
  // Leftover bytes mean that the counts and the contents disagree.
  if (in.left() != 0) return std::nullopt;
  return clips;
}

// Returns false if the file cannot be opened, written or renamed, removing the partial file in the
// last two cases. A failure to create the folder shows up when the file is opened.
bool SampleCacheFile::Write(const std::filesystem::path& file, std::string_view fingerprint,
                            const std::vector<engine::AudioClip>& clips) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto partial = file;
  partial += ".partial";
  {
    // The inner scope closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(kMagic, sizeof kMagic);
    PutText(out, fingerprint);
    Put(out, static_cast<uint32_t>(clips.size()));
    for (const engine::AudioClip& clip : clips) {
      PutText(out, clip.name);
      Put(out, static_cast<uint32_t>(clip.channels));
      Put(out, static_cast<uint32_t>(clip.sampleRate));
      Put(out, static_cast<uint32_t>(clip.samples.size()));
      out.write(reinterpret_cast<const char*>(clip.samples.data()),
                static_cast<std::streamsize>(clip.samples.size()) * 2);
    }
    // Flushing brings out errors of the buffered writes, such as a full disk, while the old cache
    // is still untouched.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (!ec) return true;
  std::filesystem::remove(partial, ec);
  return false;
}

// Works byte by byte, so a two-byte UTF-8 letter becomes two underscores. Dots and slashes are
// replaced as well, which keeps the result a single path component.
std::string SampleCacheFile::FileName(std::string_view setName) {
  std::string name;
  for (char c : setName) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    name += plain ? c : '_';
  }
  if (name.empty()) name = "_";
  return name + ".samples";
}

}  // namespace emberglen
