#pragma once

#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::test {

// A small tmpfs of its own under the system temp folder, for what a read-only or full data folder
// does. Mounting needs root (or a user namespace); where it is not permitted `error()` says why and
// the caller skips.
class ScratchMount {
 public:
  explicit ScratchMount(const std::string& size) {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberglen-mount-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
      failure = std::strerror(errno);
      return;
    }
    dir = pattern;
    const std::string options = "size=" + size + ",mode=0755";
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      failure = "cannot mount a tmpfs at " + dir.string() + ": " + std::strerror(errno);
      return;
    }
    mounted = true;
  }
  ~ScratchMount() {
    if (mounted) umount2(dir.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  // Empty once mounted.
  const std::string& error() const { return failure; }
  const std::filesystem::path& Path() const { return dir; }

  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mount(nullptr, dir.c_str(), nullptr, flags, nullptr) == 0;
  }

  // Fills what is left with one file, so the next write finds no room.
  bool Fill() {
    FILE* filler = std::fopen((dir / "filler").c_str(), "wb");
    if (!filler) return false;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, filler) == sizeof block) {
    }
    while (std::fwrite(block, 1, 1, filler) == 1) {
    }
    std::fclose(filler);
    return true;
  }
  void Unfill() {
    std::error_code ignored;
    std::filesystem::remove(dir / "filler", ignored);
  }

 private:
  std::filesystem::path dir;
  std::string failure;
  bool mounted = false;
};

}  // namespace engine::test
