#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"

namespace emberglen::bench {

// A benchmark's own folder under the system's temporary folder, named
// "emberglen-bench-<name>-XXXXXX" so that benchmark processes running at once never share one.
// Removed with everything in it when it goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A headless engine's options with its data and cache folders in here.
  engine::EngineOptions EngineOptions(uint64_t seed) const;

 private:
  std::filesystem::path path_;
};

}  // namespace emberglen::bench
