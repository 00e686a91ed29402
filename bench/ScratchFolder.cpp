/*
 * Makes a unique folder on construction, hands out engine options that point into it, and deletes
 * it on destruction, so an engine using it has to go first.
 */
#include "bench/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace emberglen::bench {

ScratchFolder::ScratchFolder(std::string_view name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("emberglen-bench-" + std::string(name) + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside the string itself, so path_ is set from pattern only after it
  // succeeds.
  if (!mkdtemp(pattern.data())) {
    throw std::filesystem::filesystem_error("cannot make a scratch folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code form reports a failed removal without throwing, since an exception leaving a
  // destructor would end the process.
  std::filesystem::remove_all(path_, ignored);
}

engine::EngineOptions ScratchFolder::EngineOptions(uint64_t seed) const {
  engine::EngineOptions options;
  options.platform.dataFolder = path_ / "data";
  options.platform.cacheFolder = path_ / "cache";
  options.seed = seed;
  return options;
}

}  // namespace emberglen::bench
