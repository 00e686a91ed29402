/*
 * Reads and writes whole files in binary mode, so line endings pass through unchanged, and reports
 * failure through the return value.
 */
#include "app/chart/TextFile.h"

#include <fstream>
#include <sstream>

namespace emberglen::app {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::error_code ec;
  // Checked up front because some platforms let a folder be opened as a stream.
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream text;
  text << stream.rdbuf();
  if (stream.bad()) return std::nullopt;
  return std::move(text).str();
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return false;
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream << text;
  // Closing flushes the buffer, so the state returned below also covers a write that fails this
  // late.
  stream.close();
  return static_cast<bool>(stream);
}

}  // namespace emberglen::app
