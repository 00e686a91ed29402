#include "song/SampleCacheFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace emberglen {

namespace {

constexpr char kMagic[8] = {'E', 'M', 'B', 'S', 'M', 'P', '1', '\n'};
constexpr uint32_t kMaxName = 256;
constexpr uint32_t kMaxFingerprint = 1 << 20;
constexpr uint32_t kMaxSamples = 1 << 26;

template <typename T>
void Put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool Get(std::ifstream& in, T& value) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

bool GetText(std::ifstream& in, std::string& text, uint32_t limit) {
  uint32_t size = 0;
  if (!Get(in, size) || size > limit) return false;
  text.resize(size);
  return static_cast<bool>(in.read(text.data(), size));
}

void PutText(std::ofstream& out, std::string_view text) {
  Put(out, static_cast<uint32_t>(text.size()));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

std::optional<std::vector<engine::AudioClip>> SampleCacheFile::Read(const std::filesystem::path& file,
                                                                    std::string_view fingerprint) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  char magic[sizeof kMagic];
  std::string stored;
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (!GetText(in, stored, kMaxFingerprint) || stored != fingerprint) return std::nullopt;
  uint32_t count = 0;
  if (!Get(in, count)) return std::nullopt;
  std::vector<engine::AudioClip> clips;
  clips.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    engine::AudioClip& clip = clips.emplace_back();
    uint32_t channels = 0, sampleRate = 0, samples = 0;
    if (!GetText(in, clip.name, kMaxName) || !Get(in, channels) || !Get(in, sampleRate) || !Get(in, samples))
      return std::nullopt;
    if (channels < 1 || channels > 2 || sampleRate == 0 || samples > kMaxSamples) return std::nullopt;
    clip.channels = static_cast<int>(channels);
    clip.sampleRate = static_cast<int>(sampleRate);
    clip.samples.resize(samples);
    if (!in.read(reinterpret_cast<char*>(clip.samples.data()), static_cast<std::streamsize>(samples) * 2))
      return std::nullopt;
  }
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return clips;
}

bool SampleCacheFile::Write(const std::filesystem::path& file, std::string_view fingerprint,
                            const std::vector<engine::AudioClip>& clips) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto partial = file;
  partial += ".partial";
  {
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
