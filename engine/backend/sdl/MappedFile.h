#pragma once

#include <cstddef>
#include <filesystem>

namespace engine {

// A file mapped read-only into memory; empty when it cannot be opened or mapped. The pages are the
// system's file cache, shared with every other reader.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace engine
