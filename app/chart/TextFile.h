#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace emberglen::app {

// The whole file as bytes; nothing when it cannot be opened or read, a folder included.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Writes the file whole, making its folder first; false when any step fails.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace emberglen::app
