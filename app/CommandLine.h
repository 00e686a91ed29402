#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace emberglen::app {

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<int> frames;
  std::filesystem::path dataDir;
  std::string lang;
  std::optional<uint64_t> seed;
  std::filesystem::path screenshot;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace emberglen::app
