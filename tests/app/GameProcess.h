#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/backend/png/PngCodec.h"

extern char** environ;

namespace emberglen::app::testing {

// Runs the game binary with `args` as a player would start it; returns its exit code.
inline int RunGame(const std::vector<std::string>& args) {
  std::string binary = EMBERGLEN_GAME_BINARY;
  std::vector<std::string> copies = args;
  std::vector<char*> argv{binary.data()};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels in a box of the picture whose red, green and blue all lie in [low, high].
inline int CountPixels(const engine::ImageData& image, int top, int bottom, int left, int right, int low, int high) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      if (p[0] >= low && p[0] <= high && p[1] >= low && p[1] <= high && p[2] >= low && p[2] <= high) ++count;
    }
  }
  return count;
}

}  // namespace emberglen::app::testing
